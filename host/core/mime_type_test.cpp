/*
 * Table-driven tests for mimeTypeFor in two suites sharing one fixture. ExtensionTable uses
 * content that matches no signature, so each answer comes from the path alone. Signatures pins how
 * sniffing ranks against the extension, the ".svg" skip, partial and two-part signatures, and
 * empty content.
 */
#include "mime_type.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvandiste {
namespace {

using namespace std::string_view_literals;

// The literals below use the sv suffix so embedded zero bytes stay part of the data instead of
// ending the string.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Starts with the full 8-byte PNG signature, so any path not ending in ".svg" is typed image/png.
const std::vector<std::uint8_t> kPng = bytesOf("\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv);
// Begins with 'b', which starts no signature, so it always reaches the extension lookup.
const std::vector<std::uint8_t> kText = bytesOf("body { color: red; }"sv);

// expected is compared with the returned std::string, so it must be the exact media type text.
struct MimeCase {
  std::string_view name;
  std::vector<std::uint8_t> bytes;
  std::string_view path;
  std::string_view expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MimeCase& c, std::ostream* os) { *os << c.name; }

class MimeTypeFor : public ::testing::TestWithParam<MimeCase> {};

// Each case is one call with the case's bytes and path; no state is shared between cases.
TEST_P(MimeTypeFor, Answers) {
  EXPECT_EQ(mimeTypeFor(GetParam().bytes, GetParam().path), GetParam().expected);
}

// One case for each kExtensions entry, then edge cases. Names missing from the table fall back to
// text/html even when the name looks like an image or font. The last dot wins ("a.css.js"). A dot
// only in a folder, a trailing dot and an empty path give the fallback. Upper or mixed case gives
// it too.
INSTANTIATE_TEST_SUITE_P(
    ExtensionTable, MimeTypeFor,
    ::testing::Values(MimeCase{"bin", kText, "a.bin", "application/octet-stream"},
                      MimeCase{"css", kText, "assets/index-BaFiOe3q.css", "text/css"},
                      MimeCase{"less", kText, "a.less", "text/css"},
                      MimeCase{"sass", kText, "a.sass", "text/css"},
                      MimeCase{"styl", kText, "a.styl", "text/css"},
                      MimeCase{"csv", kText, "a.csv", "text/csv"},
                      MimeCase{"html", kText, "index.html", "text/html"},
                      MimeCase{"ico", kText, "favicon.ico", "image/vnd.microsoft.icon"},
                      MimeCase{"js", kText, "assets/index-DRE0Z-9p.js", "text/javascript"},
                      MimeCase{"mjs", kText, "a.mjs", "text/javascript"},
                      MimeCase{"json", kText, "a.json", "application/json"},
                      MimeCase{"jsonld", kText, "a.jsonld", "application/ld+json"},
                      MimeCase{"mp4", kText, "a.mp4", "video/mp4"},
                      MimeCase{"rtf", kText, "a.rtf", "application/rtf"},
                      MimeCase{"svg", kText, "a.svg", "image/svg+xml"},
                      MimeCase{"txt", kText, "a.txt", "text/plain"},
                      MimeCase{"htm_is_unknown", kText, "a.htm", "text/html"},
                      MimeCase{"png_name_without_signature", kText, "logo.png", "text/html"},
                      MimeCase{"woff2_name_without_signature", kText, "f.woff2", "text/html"},
                      MimeCase{"last_dot_counts", kText, "a.css.js", "text/javascript"},
                      MimeCase{"dot_in_folder_only", kText, "a.css/b", "text/html"},
                      MimeCase{"trailing_dot", kText, "a.", "text/html"},
                      MimeCase{"no_dot", kText, "hymns", "text/html"},
                      MimeCase{"no_dot_named_like_an_extension", kText, "css", "text/css"},
                      MimeCase{"empty_path", kText, "", "text/html"},
                      MimeCase{"upper_case_css", kText, "A.CSS", "text/html"},
                      MimeCase{"mixed_case_js", kText, "a.Js", "text/html"}),
    [](const auto& info) { return std::string(info.param.name); });

// "png_prefix_too_short" has 7 of the 8 signature bytes, fails the length check, and "png" is not
// in the table, so the fallback answers. "riff_that_is_not_webp" matches the first part but not
// "WEBP" at offset 8 and falls to ".bin". "empty_content" matches no signature and is typed by its
// extension.
INSTANTIATE_TEST_SUITE_P(
    Signatures, MimeTypeFor,
    ::testing::Values(
        MimeCase{"png_over_extension", kPng, "assets/logo-CMHWwXVe.png", "image/png"},
        MimeCase{"png_over_js_extension", kPng, "a.js", "image/png"},
        MimeCase{"png_without_extension", kPng, "logo", "image/png"},
        MimeCase{"svg_path_skips_sniffing", kPng, "a.svg", "image/svg+xml"},
        MimeCase{"svg_upper_case_still_sniffed", kPng, "a.SVG", "image/png"},
        MimeCase{"png_prefix_too_short", bytesOf("\x89PNG\r\n\x1A"sv), "a.png", "text/html"},
        MimeCase{"gif89a", bytesOf("GIF89a\x01\0\x01\0"sv), "a.bin", "image/gif"},
        MimeCase{"gif87a", bytesOf("GIF87a\x01\0\x01\0"sv), "a", "image/gif"},
        MimeCase{"jpeg", bytesOf("\xFF\xD8\xFF\xE0\0\x10JFIF"sv), "a", "image/jpeg"},
        MimeCase{"webp", bytesOf("RIFF\x24\0\0\0WEBPVP8 "sv), "a", "image/webp"},
        MimeCase{"riff_that_is_not_webp", bytesOf("RIFF\x24\0\0\0WAVEfmt "sv), "a.bin",
                 "application/octet-stream"},
        MimeCase{"woff2", bytesOf("wOF2\0\x01\0\0"sv), "files/inter-latin.woff2", "font/woff2"},
        MimeCase{"woff", bytesOf("wOFF\0\x01\0\0"sv), "files/inter-latin.woff", "font/woff"},
        MimeCase{"empty_content", {}, "a.css", "text/css"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvandiste
