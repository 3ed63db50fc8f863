// The application menu as a GMenu menubar, with each item's shortcut as an accelerator.
#pragma once

#include <gtk/gtk.h>

#include <span>
#include <string_view>

#include "gobject_ptr.h"
#include "shell_records.h"

namespace korvandiste::platform {

// The menubar model: one submenu per menu; separators split a menu into sections.
GObjectRef<GMenu> buildMenuBar(std::span<const Menu> menus, std::string_view appName);

// Registers every item's shortcut for its action, so it works wherever the focus is.
void setMenuAccelerators(GtkApplication* application, std::span<const Menu> menus);

}  // namespace korvandiste::platform
