/*
 * Turns raw RGBA pixels into a GDK texture and gives it to a window's toplevel surface as its only
 * icon.
 */
#include "window_icon.h"

namespace korvandiste::platform {

GObjectRef<GdkTexture> textureFromRgba(std::span<const std::uint8_t> rgba, int size) {
  GUniquePtr<GBytes> bytes(g_bytes_new(rgba.data(), rgba.size()));
  // Rows are tightly packed at four bytes a pixel, so a 32-pixel icon has 128-byte rows and rgba
  // must hold size × size × 4 bytes.
  return GObjectRef<GdkTexture>::adopt(gdk_memory_texture_new(
      size, size, GDK_MEMORY_R8G8B8A8, bytes.get(), static_cast<gsize>(size) * 4));
}

void applyWindowIcon(GtkWindow* window, GdkTexture* icon) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  // Before the window is realized it has no surface, and the call does nothing.
  if (surface == nullptr || icon == nullptr) return;
  GUniquePtr<GList> icons(g_list_append(nullptr, icon));
  gdk_toplevel_set_icon_list(GDK_TOPLEVEL(surface), icons.get());
}

}  // namespace korvandiste::platform
