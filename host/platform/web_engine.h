// The web engine shared by every window: one persistent network session, the web context
// with the internal origin's handler, and the settings each web view is built with.
#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <string>

#include "gobject_ptr.h"
#include "shell_records.h"

namespace korvandiste::platform {

class WebEngine {
 public:
  // Keeps the web view's storage under the user's data and cache directories, in a folder
  // named by the application's identifier, so stored values survive restarts. When the data
  // folder cannot be made, says so on standard error and keeps storage in memory instead.
  WebEngine(const ApplicationIdentity& identity, AssetTable assets);
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  // A new web view (a floating reference, as GTK widgets are) for a window with these settings.
  WebKitWebView* createView(const WindowSettings& settings, bool controlledByAutomation) const;

#ifdef KORVANDISTE_AUTOMATION
  // Lets a WebDriver session drive the application: each view the session asks for comes
  // from createAutomationView, which must build it with createView(..., true) and show it in
  // a window. Only test builds call this.
  void allowAutomation(const ApplicationIdentity& identity,
                       std::function<WebKitWebView*()> createAutomationView);
#endif

 private:
  GObjectRef<WebKitNetworkSession> session_;
  WebKitWebContext* context_;  // the default context, owned by WebKit

#ifdef KORVANDISTE_AUTOMATION
  static void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession*, WebEngine*);
  static WebKitWebView* onCreateWebView(WebKitAutomationSession*, WebEngine*);

  std::string automationName_;
  std::function<WebKitWebView*()> createAutomationView_;
#endif
};

}  // namespace korvandiste::platform
