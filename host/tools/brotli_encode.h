#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvandiste::tools {

// One Brotli stream of the bytes at the best quality (11) and the largest standard window.
// Throws std::runtime_error if the encoder fails.
std::vector<std::uint8_t> brotliCompress(std::span<const std::uint8_t> bytes);

}  // namespace korvandiste::tools
