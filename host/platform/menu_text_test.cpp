#include "menu_text.h"

#include <gtest/gtest.h>

namespace korvandiste::platform {
namespace {

TEST(GtkMnemonicLabel, ConvertsStoredMnemonicsToGtkForm) {
  struct Case {
    std::string_view stored;
    std::string_view label;
  };
  const Case cases[] = {
      {"C&lose Window", "C_lose Window"},
      {"&Copy", "_Copy"},
      {"Select &All", "Select _All"},
      {"Undo", "Undo"},
      {"", ""},
      {"Salt && Pepper", "Salt & Pepper"},  // "&&" is a literal ampersand
      {"&&&x", "&_x"},                      // literal, then a mnemonic
      {"snake_case", "snake__case"},        // GTK would read a lone "_" as a mnemonic
      {"_&Go", "___Go"},
      {"End&", "End"},  // a trailing "&" marks nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gtkMnemonicLabel(c.stored), c.label) << "stored: " << c.stored;
  }
}

TEST(GtkMenuLabel, AppendsTheApplicationNameAndTrims) {
  struct Case {
    MenuEntry entry;
    std::string_view appName;
    std::string_view label;
  };
  const MenuEntry about{MenuEntryKind::kItem, "About ", StandardAction::kAbout, {}, true};
  const MenuEntry quit{MenuEntryKind::kItem, "Quit ", StandardAction::kQuit, {}, true};
  const MenuEntry close{
      MenuEntryKind::kItem, "C&lose Window", StandardAction::kCloseWindow, {}, false};
  const Case cases[] = {
      {about, "Korvandiste", "About Korvandiste"},
      {about, "", "About"},                   // an empty name leaves no trailing space
      {quit, "  Spaced  ", "Quit   Spaced"},  // only the ends are trimmed
      {quit, "my_app", "Quit my__app"},       // the name's "_" is not a mnemonic
      {close, "Korvandiste", "C_lose Window"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gtkMenuLabel(c.entry, c.appName), c.label)
        << "title: '" << c.entry.title << "' name: '" << c.appName << "'";
  }
}

TEST(GtkAccelerator, MapsModifiersToThisKeyboard) {
  struct Case {
    Shortcut shortcut;
    std::string_view accel;
  };
  const Case cases[] = {
      {{kCommand, 'w'}, "<Primary>w"},
      {{kShift | kCommand, 'Z'}, "<Primary><Shift>z"},
      {{kOption | kCommand, 'h'}, "<Primary><Alt>h"},
      {{kControl | kCommand, 'f'}, "<Primary><Super>f"},
      {{kControl | kOption | kShift | kCommand, 'k'}, "<Primary><Shift><Alt><Super>k"},
      {{0, 'x'}, "x"},
      {{kCommand, '\0'}, ""},  // no key: no shortcut at all
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gtkAccelerator(c.shortcut), c.accel)
        << "modifiers " << int(c.shortcut.modifiers) << " key " << int(c.shortcut.key);
  }
}

}  // namespace
}  // namespace korvandiste::platform
