// The records that describe the application to a desktop shell: identity, windows and the
// application menu. They hold only constant data; the values live in host/app.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "asset_table.h"

namespace korvandiste::platform {

struct ApplicationIdentity {
  std::string_view productName;
  std::string_view version;
  std::string_view identifier;  // reverse-domain form
  std::string_view description;
  std::string_view authors;
  std::string_view packageName;
};

struct Size {
  int width;
  int height;
};

struct WindowSettings {
  std::string_view label;
  std::string_view title;
  std::string_view startUrl;  // the page the web view loads
  Size contentSize;           // the page area when the window first opens
  Size minContentSize;        // the smallest the page area can become
  bool resizable;
  bool decorated;          // the window system's standard frame and title bar
  bool scripts;            // page scripts run
  bool developerTools;     // a web inspector reachable by the user
  bool keyboardZoom;       // page zoom through keyboard shortcuts
  bool pageGetsFileDrops;  // files dropped on the window reach the page
};

// The standard actions a menu item can send, to the focused view or to the application.
enum class StandardAction {
  kAbout,
  kHide,
  kHideOthers,
  kQuit,
  kCloseWindow,
  kUndo,
  kRedo,
  kCut,
  kCopy,
  kPaste,
  kSelectAll,
  kToggleFullScreen,
  kMinimize,
  kZoom,
};

// Keyboard modifiers in the application's own terms; each shell maps them to its keyboard.
enum Modifier : std::uint8_t {
  kCommand = 1 << 0,
  kShift = 1 << 1,
  kOption = 1 << 2,
  kControl = 1 << 3,
};

struct Shortcut {
  std::uint8_t modifiers = 0;
  char key = '\0';  // '\0': no shortcut
};

enum class MenuEntryKind {
  kItem,
  kSeparator,
  kSystemSubmenu,  // a submenu that the system fills (Services); empty where there is none
};

// Item titles are stored texts: "&" marks the mnemonic letter, "&&" is a literal "&". An item
// whose title is a prefix (About, Hide, Quit) gets the application's name appended.
struct MenuEntry {
  MenuEntryKind kind;
  std::string_view title;
  StandardAction action;
  Shortcut shortcut;
  bool appendsAppName;
};

struct Menu {
  std::string_view title;
  std::span<const MenuEntry> entries;
};

// Everything a shell needs to open the application: built once before the event loop starts.
struct ShellContext {
  const ApplicationIdentity* identity;
  std::span<const WindowSettings> windows;
  std::span<const Menu> menuBar;
  AssetTable assets;
  std::span<const std::uint8_t> windowIconRgba;  // square, 8-bit RGBA
  int windowIconSize;
};

}  // namespace korvandiste::platform
