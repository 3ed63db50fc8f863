// The standard actions as GActions: one table names each action, its scope ("app." or
// "win.") and what it does.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

#include "shell_records.h"

namespace korvandiste::platform {

// What the application-wide actions act on.
struct ApplicationActionTarget {
  GtkApplication* application;
  const ApplicationIdentity* identity;
  GdkTexture* icon;
};

// What a window's actions act on: the window and its web view.
struct WindowActionTarget {
  GtkWindow* window;
  WebKitWebView* view;
};

// "app.quit", "win.paste", …: the name a menu item and an accelerator use.
std::string detailedActionName(StandardAction action);

// Adds the application-wide actions. The target must outlive the application.
void addApplicationActions(GtkApplication* application, ApplicationActionTarget* target);

// Adds the window's actions. The target must outlive the window.
void addWindowActions(GtkApplicationWindow* window, WindowActionTarget* target);

}  // namespace korvandiste::platform
