#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvandiste {

// Decodes one complete Brotli stream into a fresh buffer. Returns nullopt when the stream is
// corrupt, truncated, empty, or followed by bytes that belong to no stream. sizeHint is the
// expected decoded length: when it is right the decoder writes the whole output in one pass
// into a buffer of that size (about half the time of decoding in small pieces into a growing
// buffer); a wrong or zero hint only costs that time.
std::optional<std::vector<std::uint8_t>> brotliDecompress(std::span<const std::uint8_t> stream,
                                                          std::size_t sizeHint = 0);

}  // namespace korvandiste
