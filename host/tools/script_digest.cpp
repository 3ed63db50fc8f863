/*
 * Hashes the bytes with GLib's SHA-256 and wraps the Base64 of the raw 32-byte digest as a quoted
 * 'sha256-…' content-policy source.
 */
#include "script_digest.h"

#include <glib.h>

#include <array>

namespace korvandiste::tools {

std::string scriptDigestSource(std::span<const std::uint8_t> bytes) {
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, bytes.data(), static_cast<gssize>(bytes.size()));
  std::array<guint8, 32> digest{};
  // The length goes in as the buffer capacity, 32, and comes back as the number of digest bytes
  // written.
  gsize digestLength = digest.size();
  g_checksum_get_digest(checksum, digest.data(), &digestLength);
  g_checksum_free(checksum);

  gchar* base64 = g_base64_encode(digest.data(), digestLength);
  std::string source = "'sha256-" + std::string(base64) + "'";
  g_free(base64);
  return source;
}

}  // namespace korvandiste::tools
