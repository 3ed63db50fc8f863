// Turns the menu's stored texts and shortcuts into GTK's forms. Pure: no GTK calls.
#pragma once

#include <string>
#include <string_view>

#include "shell_records.h"

namespace korvandiste::platform {

// A stored title ("&" marks the mnemonic, "&&" a literal "&") as a GTK label ("_" marks the
// mnemonic, "__" a literal "_").
std::string gtkMnemonicLabel(std::string_view stored);

// The label an entry shows, given the application's name as the system reports it: a title
// that takes the name gets it appended, and the whole is trimmed of surrounding white space.
std::string gtkMenuLabel(const MenuEntry& entry, std::string_view appName);

// A shortcut as a GTK accelerator ("<Primary><Shift>z"); empty when there is none. Command is
// the Primary key (Ctrl), Option is Alt, and Control, whose key Command already took, is Super.
std::string gtkAccelerator(Shortcut shortcut);

}  // namespace korvandiste::platform
