// The application's fixed configuration: identity, the main window and the standard
// application menu, compiled into the executable.
#pragma once

#include <array>

#include "shell_records.h"

namespace korvandiste::app {

using platform::kCommand;
using platform::kControl;
using platform::kOption;
using platform::kShift;
using platform::MenuEntryKind;
using platform::StandardAction;

// Each shell context stores this object's address; as an inline variable it is one object across
// the program.
inline constexpr platform::ApplicationIdentity kIdentity{
    .productName = "Korvandiste",
    .version = "0.1.0",
    .identifier = "com.korvandiste.desktop",
    .description = "A thoughtful desktop hymnal",
    .authors = "Korvandiste",
    .packageName = "korvandiste",
};

// The start URL must lie under kInternalOrigin; the test checks that it equals the origin followed
// by "/".
inline constexpr std::array kWindows{
    platform::WindowSettings{
        .label = "main",
        .title = "Korvandiste",
        .startUrl = "korvandiste://app/",
        .contentSize = {1440, 900},
        .minContentSize = {1080, 700},
        .resizable = true,
        .decorated = true,
        .scripts = true,
        .developerTools = false,
        .keyboardZoom = false,
        .pageGetsFileDrops = false,
    },
};

// The title is used as given. With the default modifiers and key the entry has no accelerator, as
// for "Zoom".
constexpr platform::MenuEntry item(std::string_view title, StandardAction action,
                                   std::uint8_t modifiers = 0, char key = '\0') {
  return {MenuEntryKind::kItem, title, action, {modifiers, key}, false};
}
// The final true marks the title as a prefix that is completed with the application name when the
// label is rendered.
constexpr platform::MenuEntry itemWithAppName(std::string_view prefix, StandardAction action,
                                              std::uint8_t modifiers = 0, char key = '\0') {
  return {MenuEntryKind::kItem, prefix, action, {modifiers, key}, true};
}
// Separators carry no title, action or shortcut.
inline constexpr platform::MenuEntry kSeparator{MenuEntryKind::kSeparator, {}, {}, {}, false};

// Option with Command renders as <Primary><Alt>h. "Services" is a system submenu with no action.
inline constexpr std::array kAppMenu{
    itemWithAppName("About ", StandardAction::kAbout),
    kSeparator,
    platform::MenuEntry{MenuEntryKind::kSystemSubmenu, "Services", {}, {}, false},
    kSeparator,
    itemWithAppName("Hide ", StandardAction::kHide, kCommand, 'h'),
    item("Hide Others", StandardAction::kHideOthers, kOption | kCommand, 'h'),
    kSeparator,
    itemWithAppName("Quit ", StandardAction::kQuit, kCommand, 'q'),
};
// "&" marks the mnemonic letter, which the rendered GTK label shows as "_", for example "C_lose
// Window".
inline constexpr std::array kFileMenu{
    item("C&lose Window", StandardAction::kCloseWindow, kCommand, 'w'),
};
// Shift with Command renders as <Primary><Shift>z.
inline constexpr std::array kEditMenu{
    item("Undo", StandardAction::kUndo, kCommand, 'z'),
    item("Redo", StandardAction::kRedo, kShift | kCommand, 'z'),
    kSeparator,
    item("Cu&t", StandardAction::kCut, kCommand, 'x'),
    item("&Copy", StandardAction::kCopy, kCommand, 'c'),
    item("&Paste", StandardAction::kPaste, kCommand, 'v'),
    item("Select &All", StandardAction::kSelectAll, kCommand, 'a'),
};
// Control with Command renders as <Primary><Super>f.
inline constexpr std::array kViewMenu{
    item("Toggle Full Screen", StandardAction::kToggleFullScreen, kControl | kCommand, 'f'),
};
// "Close Window" appears here as well as under File, with the same action and shortcut.
inline constexpr std::array kWindowMenu{
    item("&Minimize", StandardAction::kMinimize, kCommand, 'm'),
    item("Zoom", StandardAction::kZoom),
    kSeparator,
    item("C&lose Window", StandardAction::kCloseWindow, kCommand, 'w'),
};

// The first menu takes its title from kIdentity, so it follows the product name. "Help" is an
// empty menu.
inline constexpr std::array kMenuBar{
    platform::Menu{kIdentity.productName, kAppMenu},
    platform::Menu{"File", kFileMenu},
    platform::Menu{"Edit", kEditMenu},
    platform::Menu{"View", kViewMenu},
    platform::Menu{"Window", kWindowMenu},
    platform::Menu{"Help", {}},
};

}  // namespace korvandiste::app
