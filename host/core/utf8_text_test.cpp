/*
 * Tests percentDecodeUtf8 against a table of named cases, and toValidUtf8 against a few strings.
 * The parameterized suite runs one test per DecodeCase and names it after the case. The cases fix
 * three behaviours. Escapes that are cut short or not hex stay literal. Decoded bytes that do not
 * form valid UTF-8 become replacement sequences. An escaped NUL survives as a real byte.
 */
#include "utf8_text.h"

#include <gtest/gtest.h>

namespace korvandiste {
namespace {

// One row of the table: the test name, the raw request path, and the exact bytes the decoder must
// return.
struct DecodeCase {
  std::string_view name;
  std::string_view input;
  std::string_view expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class PercentDecode : public ::testing::TestWithParam<DecodeCase> {};

// Compares whole byte strings, so an extra or missing replacement sequence fails the case.
TEST_P(PercentDecode, DecodesAsUtf8) {
  EXPECT_EQ(percentDecodeUtf8(GetParam().input), GetParam().expected);
}

// The last argument names each instance after its case, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentDecode,
    ::testing::Values(
        DecodeCase{"plain", "/assets/index.js", "/assets/index.js"},
        DecodeCase{"hyphens", "/assets/index%2DDRE0Z%2d9p.js", "/assets/index-DRE0Z-9p.js"},
        DecodeCase{"space_and_slash", "/a%20b%2Fc", "/a b/c"},
        DecodeCase{"two_byte_character", "/hin%C3%A1rio", "/hin\xC3\xA1rio"},
        DecodeCase{"four_byte_character", "/%F0%9F%8E%B5", "/\xF0\x9F\x8E\xB5"},
        DecodeCase{"stray_percent_at_end", "/a%", "/a%"},
        DecodeCase{"percent_one_digit_at_end", "/a%4", "/a%4"},
        DecodeCase{"percent_non_hex", "/a%zz", "/a%zz"},
        DecodeCase{"percent_half_hex", "/%4g", "/%4g"},
        DecodeCase{"percent_of_percent", "/%25zz", "/%zz"},
        DecodeCase{"lone_continuation", "/%80x", "/\xEF\xBF\xBDx"},
        DecodeCase{"invalid_lead", "/%FF", "/\xEF\xBF\xBD"},
        DecodeCase{"truncated_sequence_is_one_replacement", "/%E2%82", "/\xEF\xBF\xBD"},
        DecodeCase{"truncated_then_ascii", "/%E2%82x", "/\xEF\xBF\xBDx"},
        DecodeCase{"bad_second_byte_keeps_it", "/%C3%28", "/\xEF\xBF\xBD("},
        DecodeCase{"overlong_two_bytes", "/%C0%AF", "/\xEF\xBF\xBD\xEF\xBF\xBD"},
        DecodeCase{"surrogate", "/%ED%A0%80", "/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        DecodeCase{"above_unicode_range", "/%F4%90%80%80",
                   "/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        DecodeCase{"raw_invalid_byte", "/\xFE", "/\xEF\xBF\xBD"},
        DecodeCase{"nul_byte", "/a%00b", std::string_view("/a\0b", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToValidUtf8, KeepsValidTextAndReplacesEachBadByte) {
  const std::string valid = "Hin\xC3\xA1rio \xE2\x99\xAA";
  EXPECT_EQ(toValidUtf8(valid), valid);
  // The literal is split so that the "b" is not read as another hex digit of the \xFE escape.
  EXPECT_EQ(toValidUtf8(std::string_view("a\xFF\xFE"
                                         "b")),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  // Empty input gives empty output.
  EXPECT_EQ(toValidUtf8(std::string_view("")), "");
}

}  // namespace
}  // namespace korvandiste
