#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvandiste {

// Copies bytes as UTF-8 text; every maximal invalid subsequence becomes one U+FFFD.
std::string toValidUtf8(std::span<const std::uint8_t> bytes);
std::string toValidUtf8(std::string_view bytes);

// Replaces each "%" followed by two hex digits with the byte they name, then makes the result
// valid UTF-8 as toValidUtf8 does. A "%" without two hex digits after it is kept as it is.
std::string percentDecodeUtf8(std::string_view text);

}  // namespace korvandiste
