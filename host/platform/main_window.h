// A top-level application window whose only content is a web view.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "gtk_actions.h"
#include "shell_records.h"

namespace korvandiste::platform {

class MainWindow {
 public:
  // Opens and shows a window with the settings, its page area sized as they ask, holding
  // the view (a floating reference) and loading the settings' start page. The object lives
  // as long as the GTK window and is freed with it.
  static MainWindow* open(GtkApplication* application, const WindowSettings& settings,
                          WebKitWebView* view, GdkTexture* icon);

  GtkWindow* window() const { return target_.window; }
  WebKitWebView* view() const { return target_.view; }

  // Closes the window when its page asks to be closed (a WebDriver session ending).
  void closeWhenPageCloses();

 private:
  MainWindow(GtkWindow* window, WebKitWebView* view) : target_{window, view} {}

  WindowActionTarget target_;
};

}  // namespace korvandiste::platform
