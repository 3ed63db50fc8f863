// The application's window icon, given as raw RGBA pixels rather than by a theme name.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <span>

#include "gobject_ptr.h"

namespace korvandiste::platform {

// A texture of size × size pixels from 8-bit straight (not premultiplied) RGBA.
GObjectRef<GdkTexture> textureFromRgba(std::span<const std::uint8_t> rgba, int size);

// Hands the icon to the window system for a realized window. GTK 4 names window icons by icon
// theme only, so the texture goes straight to the window's toplevel surface instead.
void applyWindowIcon(GtkWindow* window, GdkTexture* icon);

}  // namespace korvandiste::platform
