/*
 * Chooses a media type for served bytes in two stages. kSignatures is tried in array order and the
 * first entry whose parts all match wins. This stage is skipped only when the path ends exactly in
 * lowercase ".svg", so "a.SVG" is still sniffed. Otherwise the text after the last dot is looked
 * up in kExtensions, and the fallback is kUnknownType.
 */
#include "mime_type.h"

#include <array>

namespace korvandiste {

namespace {

// Expects bytes at a fixed offset; an empty bytes view matches any input, since the length check
// passes and the loop never runs.
struct Signature {
  std::size_t offset;
  std::string_view bytes;
};

// Two parts let one entry test two places; the webp entry needs "RIFF" at 0 and "WEBP" at 8, so
// other RIFF files fall through to the extension.
struct SignatureType {
  std::array<Signature, 2> parts;  // every part must match; an empty part matches anything
  std::string_view mimeType;
};

using namespace std::string_view_literals;

// Only signatures that name a type unambiguously, none of them a text type.
constexpr std::array kSignatures{
    SignatureType{{{{0, "\x89PNG\r\n\x1A\n"sv}, {}}}, "image/png"},
    SignatureType{{{{0, "GIF87a"sv}, {}}}, "image/gif"},
    SignatureType{{{{0, "GIF89a"sv}, {}}}, "image/gif"},
    SignatureType{{{{0, "\xFF\xD8\xFF"sv}, {}}}, "image/jpeg"},
    SignatureType{{{{0, "RIFF"sv}, {8, "WEBP"sv}}}, "image/webp"},
    SignatureType{{{{0, "wOF2"sv}, {}}}, "font/woff2"},
    SignatureType{{{{0, "wOFF"sv}, {}}}, "font/woff"},
};

struct ExtensionType {
  std::string_view extension;
  std::string_view mimeType;
};

// Extensions are stored without the dot and compared exactly, so case matters and "htm" is not
// "html"; lookup is a linear scan.
constexpr std::array kExtensions{
    ExtensionType{"bin", "application/octet-stream"},
    ExtensionType{"css", "text/css"},
    ExtensionType{"less", "text/css"},
    ExtensionType{"sass", "text/css"},
    ExtensionType{"styl", "text/css"},
    ExtensionType{"csv", "text/csv"},
    ExtensionType{"html", "text/html"},
    ExtensionType{"ico", "image/vnd.microsoft.icon"},
    ExtensionType{"js", "text/javascript"},
    ExtensionType{"mjs", "text/javascript"},
    ExtensionType{"json", "application/json"},
    ExtensionType{"jsonld", "application/ld+json"},
    ExtensionType{"mp4", "video/mp4"},
    ExtensionType{"rtf", "application/rtf"},
    ExtensionType{"svg", "image/svg+xml"},
    ExtensionType{"txt", "text/plain"},
};

constexpr std::string_view kUnknownType = "text/html";

bool matches(std::span<const std::uint8_t> bytes, const Signature& part) {
  // Input shorter than offset plus signature length cannot match, so the loop never reads past the
  // end; empty content matches no signature.
  if (bytes.size() < part.offset + part.bytes.size()) return false;
  for (std::size_t i = 0; i < part.bytes.size(); ++i) {
    if (bytes[part.offset + i] != static_cast<std::uint8_t>(part.bytes[i])) return false;
  }
  return true;
}

}  // namespace

std::string mimeTypeFor(std::span<const std::uint8_t> bytes, std::string_view path) {
  if (!path.ends_with(".svg")) {
    for (const SignatureType& signature : kSignatures) {
      if (matches(bytes, signature.parts[0]) && matches(bytes, signature.parts[1])) {
        return std::string(signature.mimeType);
      }
    }
  }
  // Only the last dot counts, and slashes are not considered: "a.css/b" gives "css/b", which
  // matches nothing. With no dot the whole path is compared, so "css" alone gives "text/css". A
  // trailing dot gives an empty extension and the fallback.
  const std::size_t dot = path.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
  for (const ExtensionType& entry : kExtensions) {
    if (entry.extension == extension) return std::string(entry.mimeType);
  }
  return std::string(kUnknownType);
}

}  // namespace korvandiste
