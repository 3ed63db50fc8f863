#pragma once

#include <gtk/gtk.h>

#include "shell_records.h"

namespace korvandiste::platform {

// GTK's standard About window with the application's name, version and icon only: no rights,
// author, licence or website lines.
void showAboutDialog(GtkWindow* parent, const ApplicationIdentity& identity, GdkTexture* logo);

}  // namespace korvandiste::platform
