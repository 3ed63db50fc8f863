/*
 * Compresses a buffer in one call into a buffer sized for the worst case. size goes in as that
 * capacity, comes back as the bytes written, and the buffer is trimmed to it.
 */
#include "brotli_encode.h"

#include <brotli/encode.h>

#include <stdexcept>

namespace korvandiste::tools {

std::vector<std::uint8_t> brotliCompress(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> stream(BrotliEncoderMaxCompressedSize(bytes.size()));
  std::size_t size = stream.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC,
                             bytes.size(), bytes.data(), &size, stream.data())) {
    throw std::runtime_error("Brotli encoder failed");
  }
  stream.resize(size);
  return stream;
}

}  // namespace korvandiste::tools
