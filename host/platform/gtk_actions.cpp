/*
 * Keeps the standard actions in one table of action, scope, GIO name and handler, and registers
 * them with GIO. addApplicationActions and addWindowActions each register the entries of one
 * scope. The target pointer they pass becomes every handler's user data, which the handlers cast
 * back with app or win. So the target type must match the scope. detailedActionName reads the same
 * table, so a menu item or accelerator always names an action registered under that name.
 */
#include "gtk_actions.h"

#include <array>
#include <vector>

#include "about_dialog.h"

namespace korvandiste::platform {
namespace {

// Chooses both the action map an entry is added to and the "app." or "win." prefix.
enum class Scope { kApplication, kWindow };

using Handler = void (*)(GSimpleAction*, GVariant*, gpointer);

// Links a StandardAction to its GIO name and handler; the name must be unique within its scope.
struct ActionEntry {
  StandardAction action;
  Scope scope;
  const char* name;
  Handler activate;
};

// These casts hold only because addActions passes application targets to application-scope
// handlers and window targets to window-scope ones.
ApplicationActionTarget* app(gpointer data) { return static_cast<ApplicationActionTarget*>(data); }
WindowActionTarget* win(gpointer data) { return static_cast<WindowActionTarget*>(data); }

// Runs the WebKit editing command on the web view belonging to this window.
void editPage(gpointer data, const char* command) {
  webkit_web_view_execute_editing_command(win(data)->view, command);
}

// The active window may be null, in which case showAboutDialog opens an unparented window; the
// icon may also be null.
void about(GSimpleAction*, GVariant*, gpointer data) {
  showAboutDialog(gtk_application_get_active_window(app(data)->application), *app(data)->identity,
                  app(data)->icon);
}

// The nearest thing to hiding an application on a desktop without that notion: every
// window of it goes to the task bar.
void hide(GSimpleAction*, GVariant*, gpointer data) {
  // Minimizes the application's own windows only.
  for (GList* w = gtk_application_get_windows(app(data)->application); w != nullptr; w = w->next) {
    gtk_window_minimize(GTK_WINDOW(w->data));
  }
}

// Other applications' windows are not ours to hide here: the item is kept and does nothing.
void hideOthers(GSimpleAction*, GVariant*, gpointer) {}

// Ends the application's main loop, which returns from the shell's run.
void quit(GSimpleAction*, GVariant*, gpointer data) {
  g_application_quit(G_APPLICATION(app(data)->application));
}

void closeWindow(GSimpleAction*, GVariant*, gpointer data) { gtk_window_close(win(data)->window); }
void undo(GSimpleAction*, GVariant*, gpointer data) { editPage(data, WEBKIT_EDITING_COMMAND_UNDO); }
void redo(GSimpleAction*, GVariant*, gpointer data) { editPage(data, WEBKIT_EDITING_COMMAND_REDO); }
void cut(GSimpleAction*, GVariant*, gpointer data) { editPage(data, WEBKIT_EDITING_COMMAND_CUT); }
void copy(GSimpleAction*, GVariant*, gpointer data) { editPage(data, WEBKIT_EDITING_COMMAND_COPY); }
void paste(GSimpleAction*, GVariant*, gpointer data) {
  editPage(data, WEBKIT_EDITING_COMMAND_PASTE);
}
void selectAll(GSimpleAction*, GVariant*, gpointer data) {
  editPage(data, WEBKIT_EDITING_COMMAND_SELECT_ALL);
}

// Reads the window's current state on each activation, so the action toggles.
void toggleFullScreen(GSimpleAction*, GVariant*, gpointer data) {
  GtkWindow* window = win(data)->window;
  if (gtk_window_is_fullscreen(window)) {
    gtk_window_unfullscreen(window);
  } else {
    gtk_window_fullscreen(window);
  }
}

void minimize(GSimpleAction*, GVariant*, gpointer data) { gtk_window_minimize(win(data)->window); }

// Toggles maximized state.
void zoom(GSimpleAction*, GVariant*, gpointer data) {
  GtkWindow* window = win(data)->window;
  if (gtk_window_is_maximized(window)) {
    gtk_window_unmaximize(window);
  } else {
    gtk_window_maximize(window);
  }
}

// Each StandardAction should appear once: entryFor returns the first match, and a second row in
// the same scope would register a clashing name.
constexpr std::array kActions{
    ActionEntry{StandardAction::kAbout, Scope::kApplication, "about", about},
    ActionEntry{StandardAction::kHide, Scope::kApplication, "hide", hide},
    ActionEntry{StandardAction::kHideOthers, Scope::kApplication, "hide-others", hideOthers},
    ActionEntry{StandardAction::kQuit, Scope::kApplication, "quit", quit},
    ActionEntry{StandardAction::kCloseWindow, Scope::kWindow, "close-window", closeWindow},
    ActionEntry{StandardAction::kUndo, Scope::kWindow, "undo", undo},
    ActionEntry{StandardAction::kRedo, Scope::kWindow, "redo", redo},
    ActionEntry{StandardAction::kCut, Scope::kWindow, "cut", cut},
    ActionEntry{StandardAction::kCopy, Scope::kWindow, "copy", copy},
    ActionEntry{StandardAction::kPaste, Scope::kWindow, "paste", paste},
    ActionEntry{StandardAction::kSelectAll, Scope::kWindow, "select-all", selectAll},
    ActionEntry{StandardAction::kToggleFullScreen, Scope::kWindow, "toggle-fullscreen",
               toggleFullScreen},
    ActionEntry{StandardAction::kMinimize, Scope::kWindow, "minimize", minimize},
    ActionEntry{StandardAction::kZoom, Scope::kWindow, "zoom", zoom},
};

// Linear search over the table. g_error aborts the program, so a StandardAction missing from the
// table stops the program instead of returning.
const ActionEntry& entryFor(StandardAction action) {
  for (const auto& entry : kActions) {
    if (entry.action == action) return entry;
  }
  g_error("no action is defined for standard action %d", static_cast<int>(action));
}

// Builds GActionEntry records for one scope. Parameter type, state and change handler are left
// null, so each action is stateless and takes no parameter.
void addActions(GActionMap* map, Scope scope, gpointer target) {
  std::vector<GActionEntry> entries;
  for (const auto& entry : kActions) {
    if (entry.scope == scope)
      entries.push_back({entry.name, entry.activate, nullptr, nullptr, nullptr, {}});
  }
  // Every entry gets the same target as user data.
  g_action_map_add_action_entries(map, entries.data(), static_cast<gint>(entries.size()), target);
}

}  // namespace

// For example, kPaste is in window scope, so it gives "win.paste".
std::string detailedActionName(StandardAction action) {
  const ActionEntry& entry = entryFor(action);
  return std::string(entry.scope == Scope::kApplication ? "app." : "win.") + entry.name;
}

void addApplicationActions(GtkApplication* application, ApplicationActionTarget* target) {
  addActions(G_ACTION_MAP(application), Scope::kApplication, target);
}

void addWindowActions(GtkApplicationWindow* window, WindowActionTarget* target) {
  addActions(G_ACTION_MAP(window), Scope::kWindow, target);
}

}  // namespace korvandiste::platform
