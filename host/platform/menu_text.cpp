/*
 * Turns stored menu titles and shortcuts into GTK's label and accelerator strings with plain
 * string work. gtkMenuLabel builds on gtkMnemonicLabel, escaping the appended application name on
 * its own so that the name's characters never act as markers, and trims last.
 */
#include "menu_text.h"

#include <cctype>

namespace korvandiste::platform {
namespace {

// Returns a view into text, so the caller's string must outlive it; all white space gives an empty
// view. " ab " gives first 1, last 2, so substr(1, 2) is "ab".
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// Doubles each underscore so GTK shows it literally: "my_app" becomes "my__app".
std::string escapedUnderscores(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '_') out += '_';
    out += c;
  }
  return out;
}

}  // namespace

std::string gtkMnemonicLabel(std::string_view stored) {
  std::string out;
  out.reserve(stored.size() + 2);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const char c = stored[i];
    if (c == '&') {
      // A "&&" pair consumes both characters through ++i, so "&&&x" yields "&", then "_x".
      if (i + 1 < stored.size() && stored[i + 1] == '&') {
        out += '&';
        ++i;
      } else if (i + 1 < stored.size()) {
        out += '_';
      }
      // A lone "&" at the very end marks nothing and is dropped.
    } else if (c == '_') {
      out += "__";
    } else {
      out += c;
    }
  }
  return out;
}

std::string gtkMenuLabel(const MenuEntry& entry, std::string_view appName) {
  std::string label = gtkMnemonicLabel(entry.title);
  // The name skips mnemonic conversion, so an "&" in it stays literal.
  if (entry.appendsAppName) label += escapedUnderscores(appName);
  // Trimming after the append drops the title's trailing space when the name is empty: "About "
  // plus "" gives "About".
  return std::string(trimmed(label));
}

std::string gtkAccelerator(Shortcut shortcut) {
  if (shortcut.key == '\0') return {};
  std::string accel;
  if (shortcut.modifiers & kCommand) accel += "<Primary>";
  if (shortcut.modifiers & kShift) accel += "<Shift>";
  if (shortcut.modifiers & kOption) accel += "<Alt>";
  if (shortcut.modifiers & kControl) accel += "<Super>";
  // The key is lowercased after the modifiers: 'Z' with Command and Shift gives
  // "<Primary><Shift>z".
  accel += static_cast<char>(std::tolower(static_cast<unsigned char>(shortcut.key)));
  return accel;
}

}  // namespace korvandiste::platform
