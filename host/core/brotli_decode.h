#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvandiste {

// Decodes one complete Brotli stream into a fresh buffer. Returns nullopt when the stream is
// corrupt, truncated, empty, or followed by bytes that belong to no stream.
std::optional<std::vector<std::uint8_t>> brotliDecompress(std::span<const std::uint8_t> stream);

}  // namespace korvandiste
