#include "main_window.h"

#include <string>

#include "window_icon.h"

namespace korvandiste::platform {
namespace {

// Gives the page area exactly the wanted size at first, whatever the menubar and frame take,
// and lets the user shrink it no further than the minimum. GTK sizes a window as a whole, so
// the window's natural size around a child of the wanted size becomes its default size.
void sizeAroundContent(GtkWindow* window, GtkWidget* content, Size initial, Size minimum) {
  gtk_widget_set_size_request(content, initial.width, initial.height);
  gtk_widget_realize(GTK_WIDGET(window));
  int naturalWidth = 0;
  int naturalHeight = 0;
  gtk_widget_measure(GTK_WIDGET(window), GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &naturalWidth,
                     nullptr, nullptr);
  gtk_widget_measure(GTK_WIDGET(window), GTK_ORIENTATION_VERTICAL, naturalWidth, nullptr,
                     &naturalHeight, nullptr, nullptr);
  gtk_window_set_default_size(window, naturalWidth, naturalHeight);
  gtk_widget_set_size_request(content, minimum.width, minimum.height);
}

// Whether a drag carries files or links (a list of URIs), which the web view would otherwise
// open in place of the page.
bool carriesUris(GdkDrop* drop) {
  GdkContentFormats* formats = gdk_drop_get_formats(drop);
  return gdk_content_formats_contain_gtype(formats, GDK_TYPE_FILE_LIST) ||
         gdk_content_formats_contain_mime_type(formats, "text/uri-list");
}

// Drags of files stop at the window: their motion and their drop never reach the web view, so
// the page gets no drop (only the enter and leave of the pointer, which GTK sends to every
// drop site it crosses), and with no one to take it, the drop is refused.
void keepFileDropsFromPage(GtkWindow* window) {
  GtkEventController* filter = gtk_event_controller_legacy_new();
  gtk_event_controller_set_propagation_phase(filter, GTK_PHASE_CAPTURE);
  g_signal_connect(
      filter, "event",
      G_CALLBACK(+[](GtkEventControllerLegacy*, GdkEvent* event, gpointer) -> gboolean {
        switch (gdk_event_get_event_type(event)) {
          case GDK_DRAG_ENTER:
          case GDK_DRAG_MOTION:
          case GDK_DRAG_LEAVE:
          case GDK_DROP_START:
            return carriesUris(gdk_dnd_event_get_drop(event));
          default:
            return FALSE;
        }
      }),
      nullptr);
  gtk_widget_add_controller(GTK_WIDGET(window), filter);
}

}  // namespace

MainWindow* MainWindow::open(GtkApplication* application, const WindowSettings& settings,
                             WebKitWebView* view, GdkTexture* icon) {
  GtkWidget* widget = gtk_application_window_new(application);
  GtkWindow* window = GTK_WINDOW(widget);
  auto* self = new MainWindow(window, view);
  g_object_set_data_full(G_OBJECT(window), "korvandiste-main-window", self,
                         [](gpointer data) { delete static_cast<MainWindow*>(data); });

  const std::string label(settings.label);
  const std::string title(settings.title);
  gtk_widget_set_name(widget, label.c_str());
  gtk_window_set_title(window, title.c_str());
  gtk_window_set_resizable(window, settings.resizable);
  gtk_window_set_decorated(window, settings.decorated);
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window), TRUE);
  addWindowActions(GTK_APPLICATION_WINDOW(window), &self->target_);
  if (!settings.pageGetsFileDrops) keepFileDropsFromPage(window);

  gtk_window_set_child(window, GTK_WIDGET(view));
  sizeAroundContent(window, GTK_WIDGET(view), settings.contentSize, settings.minContentSize);
  applyWindowIcon(window, icon);

  const std::string startUrl(settings.startUrl);
  webkit_web_view_load_uri(view, startUrl.c_str());
  gtk_window_present(window);
  gtk_widget_grab_focus(GTK_WIDGET(view));
  return self;
}

void MainWindow::closeWhenPageCloses() {
  g_signal_connect_swapped(target_.view, "close", G_CALLBACK(gtk_window_destroy), target_.window);
}

}  // namespace korvandiste::platform
