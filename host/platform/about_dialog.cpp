#include "about_dialog.h"

#include <string>

namespace korvandiste::platform {

void showAboutDialog(GtkWindow* parent, const ApplicationIdentity& identity, GdkTexture* logo) {
  GtkAboutDialog* about = GTK_ABOUT_DIALOG(gtk_about_dialog_new());
  const std::string name(identity.productName);
  const std::string version(identity.version);
  gtk_about_dialog_set_program_name(about, name.c_str());
  gtk_about_dialog_set_version(about, version.c_str());
  if (logo != nullptr) gtk_about_dialog_set_logo(about, GDK_PAINTABLE(logo));
  // Left unset on purpose, so GTK shows neither line nor button for them: copyright,
  // comments, website, authors, documenters, artists, translators and licence.
  GtkWindow* window = GTK_WINDOW(about);
  gtk_window_set_hide_on_close(window, FALSE);
  if (parent != nullptr) {
    gtk_window_set_transient_for(window, parent);
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_destroy_with_parent(window, TRUE);
  }
  gtk_window_present(window);
}

}  // namespace korvandiste::platform
