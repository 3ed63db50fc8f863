/*
 * Turns Menu descriptions into a GMenu model for the menu bar and sets keyboard accelerators for
 * their items. GMenu has no separator item, so buildSubmenu groups entries into sections and
 * starts a new one at each separator. Items and accelerators both name actions through
 * detailedActionName, which ties them to the actions gtk_actions registers.
 */
#include "gtk_menu.h"

#include <string>

#include "gtk_actions.h"
#include "menu_text.h"

namespace korvandiste::platform {
namespace {

GObjectRef<GMenu> buildSubmenu(const Menu& menu, std::string_view appName) {
  auto submenu = GObjectRef<GMenu>::adopt(g_menu_new());
  auto section = GObjectRef<GMenu>::adopt(g_menu_new());
  // Appends the current section only if it has items, so leading, trailing or repeated separators
  // add no empty group. It then starts a fresh section.
  auto closeSection = [&] {
    if (g_menu_model_get_n_items(G_MENU_MODEL(section.get())) > 0) {
      g_menu_append_section(submenu.get(), nullptr, G_MENU_MODEL(section.get()));
    }
    section = GObjectRef<GMenu>::adopt(g_menu_new());
  };
  for (const MenuEntry& entry : menu.entries) {
    const std::string label = gtkMenuLabel(entry, appName);
    switch (entry.kind) {
      case MenuEntryKind::kSeparator:
        closeSection();
        break;
      case MenuEntryKind::kSystemSubmenu: {
        // Nothing on this desktop fills it, so it stays an empty submenu.
        auto empty = GObjectRef<GMenu>::adopt(g_menu_new());
        g_menu_append_submenu(section.get(), label.c_str(), G_MENU_MODEL(empty.get()));
        break;
      }
      case MenuEntryKind::kItem:
        g_menu_append(section.get(), label.c_str(), detailedActionName(entry.action).c_str());
        break;
    }
  }
  // Flushes the entries after the last separator.
  closeSection();
  return submenu;
}

}  // namespace

// Each Menu becomes one submenu of the bar, titled with its mnemonic label.
GObjectRef<GMenu> buildMenuBar(std::span<const Menu> menus, std::string_view appName) {
  auto bar = GObjectRef<GMenu>::adopt(g_menu_new());
  for (const Menu& menu : menus) {
    const auto submenu = buildSubmenu(menu, appName);
    const std::string title = gtkMnemonicLabel(menu.title);
    g_menu_append_submenu(bar.get(), title.c_str(), G_MENU_MODEL(submenu.get()));
  }
  return bar;
}

void setMenuAccelerators(GtkApplication* application, std::span<const Menu> menus) {
  for (const Menu& menu : menus) {
    for (const MenuEntry& entry : menu.entries) {
      if (entry.kind != MenuEntryKind::kItem) continue;
      const std::string accel = gtkAccelerator(entry.shortcut);
      // Entries without a shortcut get no accelerator.
      if (accel.empty()) continue;
      // GTK expects a null-terminated list.
      const char* accels[] = {accel.c_str(), nullptr};
      // This call replaces any accelerators already set for the action, so if one action appears
      // twice, the later entry's shortcut wins.
      gtk_application_set_accels_for_action(application, detailedActionName(entry.action).c_str(),
                                            accels);
    }
  }
}

}  // namespace korvandiste::platform
