/*
 * Implements the fuzz helpers. isWellFormedUtf8 rebuilds each code point from its lead and
 * continuation bytes, then rejects overlong forms, surrogates and values above U+10FFFF. fail
 * prints the failed condition and the input, then aborts.
 */
#include "utf8_check.h"

#include <cstdio>
#include <cstdlib>

namespace korvandiste::fuzz {

bool isWellFormedUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
      length = 1, codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, codePoint = lead & 0x07;
    } else {
      // Continuation bytes in lead position, and leads 0xF8 to 0xFF, are rejected here.
      return false;
    }
    // A sequence cut off by the end of the input is rejected.
    if (bytes.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The smallest code point each length may encode, indexed by length. For example, C0 AF builds
    // 0x2F, which is below 0x80, so it is overlong.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kShortest[length]) return false;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
    if (codePoint > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

void fail(std::string_view what, std::string_view input) {
  std::fprintf(stderr, "fuzz check failed: %.*s\ninput (%zu bytes):", static_cast<int>(what.size()),
               what.data(), input.size());
  // Bytes are printed as hex so that non-printable input stays readable.
  for (const char c : input) std::fprintf(stderr, " %02X", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace korvandiste::fuzz
