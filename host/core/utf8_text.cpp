/*
 * toValidUtf8 walks the input with scanSequence, copying each valid character unchanged and
 * writing one replacement character per invalid subpart. percentDecodeUtf8 first turns well-formed
 * %XX escapes into raw bytes, then repairs the result the same way, so its output is always valid
 * UTF-8 even when the escapes are not.
 */
#include "utf8_text.h"

namespace korvandiste {

namespace {

// The UTF-8 encoding of U+FFFD, three bytes.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The sequence starting at bytes[i]: a whole valid character, or the maximal invalid subpart
// that one U+FFFD replaces (the Unicode recommendation, as browsers decode).
struct SequenceScan {
  std::size_t length;
  bool valid;
};

// The lead byte fixes how many continuation bytes follow and the allowed range of the first one;
// later ones must be 0x80 to 0xBF.
SequenceScan scanSequence(std::string_view bytes, std::size_t i) {
  const auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byteAt(i);
  if (lead < 0x80) return {1, true};

  std::size_t needed = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
  } else if (lead == 0xE0) {
    // For example, E0 followed by 80 fails this lower bound and returns length 1, so E0 and 80
    // each become one U+FFFD.
    needed = 2, low = 0xA0;
  } else if (lead >= 0xE1 && lead <= 0xEC) {
    needed = 2;
  } else if (lead == 0xED) {
    needed = 2, high = 0x9F;  // no surrogates
  } else if (lead >= 0xEE && lead <= 0xEF) {
    needed = 2;
  } else if (lead == 0xF0) {
    needed = 3, low = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    needed = 3;
  } else if (lead == 0xF4) {
    needed = 3, high = 0x8F;  // nothing above U+10FFFF
  } else {
    // Covers 0x80 to 0xC1 and 0xF5 to 0xFF: continuation bytes, overlong two-byte leads and leads
    // beyond U+10FFFF.
    return {1, false};  // continuation byte or a lead that never occurs
  }

  std::size_t length = 1;
  for (std::size_t k = 0; k < needed; ++k) {
    // Input ending mid-sequence makes the bytes so far one invalid subpart; E2 82 at the end
    // becomes a single U+FFFD.
    if (i + length >= bytes.size()) return {length, false};
    const unsigned char next = byteAt(i + length);
    const unsigned char min = k == 0 ? low : 0x80;
    const unsigned char max = k == 0 ? high : 0xBF;
    // The rejected byte is not counted in length, so the caller scans it again as the start of the
    // next sequence.
    if (next < min || next > max) return {length, false};
    ++length;
  }
  return {length, true};
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a digit already accepted by isHexDigit; any other character gives a meaningless value.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

}  // namespace

std::string toValidUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const SequenceScan scan = scanSequence(bytes, i);
    if (scan.valid) {
      text.append(bytes.substr(i, scan.length));
    } else {
      text.append(kReplacement);
    }
    i += scan.length;
  }
  return text;
}

std::string toValidUtf8(std::span<const std::uint8_t> bytes) {
  return toValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string percentDecodeUtf8(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two characters after the '%'; "%4" at the end or "%G1" is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size() && isHexDigit(text[i + 1]) &&
        isHexDigit(text[i + 2])) {
      // For example "%2D" gives 2 * 16 + 13 = 45, the byte for '-'.
      bytes.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  // Decoded bytes need not be UTF-8; "%FF" alone becomes one U+FFFD here.
  return toValidUtf8(bytes);
}

}  // namespace korvandiste
