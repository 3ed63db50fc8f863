// The desktop shell on GTK 4 with WebKitGTK: a GtkApplication with a menubar, one window per
// configured window, each holding a web view.
#include <gtk/gtk.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>

#include "desktop_shell.h"
#include "gobject_ptr.h"
#include "gtk_actions.h"
#include "gtk_menu.h"
#include "main_window.h"
#include "web_engine.h"
#include "window_icon.h"

namespace korvandiste::platform {
namespace {

bool onMainThread() { return syscall(SYS_gettid) == getpid(); }

// Everything the running application needs; lives for the whole of GtkShell::run.
struct RunningApp {
  const ShellContext* context = nullptr;
  GObjectRef<GtkApplication> application;
  GObjectRef<GdkTexture> icon;
  ApplicationActionTarget actionTarget{};
  std::unique_ptr<WebEngine> engine;
  std::string failure;  // why the windows could not be opened, if they could not
};

#ifdef KORVANDISTE_AUTOMATION
// A WebDriver session asked for a view: it gets a window of its own with the main window's
// settings, and the windows opened at start-up (whose views no session drives) close, so
// tests see one window.
WebKitWebView* openAutomationWindow(RunningApp& app) {
  const GUniquePtr<GList> earlier(g_list_copy(gtk_application_get_windows(app.application.get())));
  const WindowSettings& settings = app.context->windows.front();
  MainWindow* main = MainWindow::open(app.application.get(), settings,
                                      app.engine->createView(settings, true), app.icon.get());
  main->closeWhenPageCloses();
  for (GList* w = earlier.get(); w != nullptr; w = w->next) {
    GtkWidget* child = gtk_window_get_child(GTK_WINDOW(w->data));
    if (WEBKIT_IS_WEB_VIEW(child) &&
        !webkit_web_view_is_controlled_by_automation(WEBKIT_WEB_VIEW(child))) {
      gtk_window_destroy(GTK_WINDOW(w->data));
    }
  }
  return main->view();
}
#endif

void openWindows(RunningApp& app) {
  const ShellContext& context = *app.context;
  app.engine = std::make_unique<WebEngine>(*context.identity, context.assets);
#ifdef KORVANDISTE_AUTOMATION
  app.engine->allowAutomation(*context.identity, [&app] { return openAutomationWindow(app); });
#endif
  for (const WindowSettings& settings : context.windows) {
    MainWindow::open(app.application.get(), settings, app.engine->createView(settings, false),
                     app.icon.get());
  }
}

void onActivate(GtkApplication* application, RunningApp* app) {
  // Activation comes once; a second one (another launch handing over) only raises a window.
  if (app->engine) {
    if (GtkWindow* window = gtk_application_get_active_window(application)) {
      gtk_window_present(window);
    }
    return;
  }
  try {
    openWindows(*app);
  } catch (const std::exception& e) {
    app->failure = e.what();
    g_application_quit(G_APPLICATION(application));
  }
}

void onStartup(GtkApplication* application, RunningApp* app) {
  const ShellContext& context = *app->context;
  const char* appName = g_get_application_name();
  const auto menuBar = buildMenuBar(context.menuBar, appName != nullptr ? appName : "");
  addApplicationActions(application, &app->actionTarget);
  setMenuAccelerators(application, context.menuBar);
  gtk_application_set_menubar(application, G_MENU_MODEL(menuBar.get()));
}

// The session bus the application registers on, or none when it cannot be reached (an
// address that leads nowhere, no bus to autolaunch). Errors are not reported: GTK says it
// cannot acquire the bus itself when the application registers.
GObjectRef<GDBusConnection> connectSessionBus() {
  return GObjectRef<GDBusConnection>::adopt(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
}

class GtkShell final : public DesktopShell {
 public:
  explicit GtkShell(GObjectRef<GDBusConnection> sessionBus) : sessionBus_(std::move(sessionBus)) {}

  int run(const ShellContext& context) override {
    if (!onMainThread()) {
      throw ShellError("the event loop must run on the process's main thread");
    }
    const std::string name(context.identity->productName);
    const std::string identifier(context.identity->identifier);
    g_set_application_name(name.c_str());

    RunningApp app;
    app.context = &context;
    app.icon = textureFromRgba(context.windowIconRgba, context.windowIconSize);
    // One instance per session bus: starting the app again raises the running window and the
    // new process ends with 0. Two instances would each keep the stored values in memory and
    // overwrite each other's changes in the one store. Without a session bus GLib cannot
    // register the name and the process runs on its own.
    app.application = GObjectRef<GtkApplication>::adopt(
        gtk_application_new(identifier.c_str(), G_APPLICATION_DEFAULT_FLAGS));
    if (!app.application) throw ShellError("cannot create the application");
    app.actionTarget = {app.application.get(), context.identity, app.icon.get()};

    g_signal_connect(app.application.get(), "startup", G_CALLBACK(onStartup), &app);
    g_signal_connect(app.application.get(), "activate", G_CALLBACK(onActivate), &app);
    const int status = g_application_run(G_APPLICATION(app.application.get()), 0, nullptr);
    if (!app.failure.empty()) throw ShellError(app.failure);
    return status;
  }

 private:
  // Held for the whole run, so the application registers on this very connection.
  GObjectRef<GDBusConnection> sessionBus_;
};

}  // namespace

std::unique_ptr<DesktopShell> connectDesktopShell(const ApplicationIdentity& identity) {
  // The program name is the application's identifier: GTK reads it in gtk_init to name the
  // windows' class (WM_CLASS on X11), by which a desktop matches a window to the installed
  // desktop entry and icon. main() passes no arguments to GLib, so nothing else sets it.
  g_set_prgname(std::string(identity.identifier).c_str());
  // The window holds only a menubar and the web view, which draws its own pixels: GTK's
  // software renderer draws that as well as a GL one, and without a GL context the process
  // starts sooner and needs far less memory. Set before GTK reads it in gtk_init; an explicit
  // choice in the environment is kept.
  g_setenv("GSK_RENDERER", "cairo", FALSE);
  // Without a session bus the application registers with no D-Bus object path, and GTK 4.8
  // names every accessible object on the accessibility bus after that path: when the
  // accessibility bus is still reachable (its address comes from the X root window or the
  // environment), each object gets a null path, no object is exported, and closing a window
  // crashes inside GTK. Accessibility is off in that case, unless GTK_A11Y says otherwise. GTK
  // reads the variable when it creates its first accessible object; it is set before GTK
  // starts, while the only other thread is GLib's worker, idle after the failed connection.
  auto sessionBus = connectSessionBus();
  if (!sessionBus) g_setenv("GTK_A11Y", "none", FALSE);
  if (!gtk_init_check()) throw ShellError("cannot open display");
  return std::make_unique<GtkShell>(std::move(sessionBus));
}

}  // namespace korvandiste::platform
