#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvandiste {

// Decodes one complete Brotli stream into a fresh buffer. Returns nullopt when the stream is
// corrupt, truncated, empty, or followed by bytes that belong to no stream. The stream is fed
// and drained through 4096-byte working buffers; the output starts with the stored length as
// its capacity and grows as needed. sizeHint, the expected decoded length when it is known,
// lets the first growth go straight to that size; a wrong or zero hint only costs more copies.
// A hint above 64 MiB is not believed: it grows the buffer no faster than no hint.
std::optional<std::vector<std::uint8_t>> brotliDecompress(std::span<const std::uint8_t> stream,
                                                          std::size_t sizeHint = 0);

}  // namespace korvandiste
