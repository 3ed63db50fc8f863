#include "brotli_decode.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "brotli_encode.h"

namespace korvandiste {
namespace {

std::vector<std::uint8_t> randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator());
  return bytes;
}

std::vector<std::uint8_t> repetitiveText(std::size_t size) {
  const std::string_view line = "Santo, santo, santo! Deus omnipotente!\n";
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < size) bytes.insert(bytes.end(), line.begin(), line.end());
  bytes.resize(size);
  return bytes;
}

struct RoundTripCase {
  std::string_view name;
  std::vector<std::uint8_t> content;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class BrotliRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(BrotliRoundTrip, DecodesWhatTheEncoderStored) {
  const auto& content = GetParam().content;
  const auto stream = tools::brotliCompress(content);
  // No hint, the exact length, far too small, too large, larger than any buffer could be: the
  // hint changes only the speed.
  for (const std::size_t hint :
       {std::size_t{0}, content.size(), std::size_t{1}, 3 * content.size() + 7,
        std::size_t{1} << 62, std::numeric_limits<std::size_t>::max()}) {
    const auto decoded = brotliDecompress(stream, hint);
    ASSERT_TRUE(decoded.has_value()) << "hint " << hint;
    EXPECT_EQ(*decoded, content) << "hint " << hint;
  }
}

// Sizes around the 4096-byte working buffers, and output far larger than the stored stream.
INSTANTIATE_TEST_SUITE_P(Sizes, BrotliRoundTrip,
                         ::testing::Values(RoundTripCase{"empty", {}},
                                           RoundTripCase{"one_byte", {0x42}},
                                           RoundTripCase{"random_4095", randomBytes(4095, 1)},
                                           RoundTripCase{"random_4096", randomBytes(4096, 2)},
                                           RoundTripCase{"random_4097", randomBytes(4097, 3)},
                                           RoundTripCase{"random_100000", randomBytes(100000, 4)},
                                           RoundTripCase{"text_1000000", repetitiveText(1000000)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BrotliDecompress, RefusesBrokenStreams) {
  const auto content = randomBytes(20000, 5);
  const auto stream = tools::brotliCompress(content);
  ASSERT_GT(stream.size(), 8u);

  std::vector<std::uint8_t> truncated(stream.begin(), stream.end() - 1);
  std::vector<std::uint8_t> trailing = stream;
  trailing.push_back(0x00);
  std::vector<std::uint8_t> flipped = stream;
  flipped[0] ^= 0xFF;

  struct Case {
    std::string_view name;
    std::vector<std::uint8_t> stream;
  };
  const std::vector<Case> cases{
      {"empty", {}},
      {"truncated_by_one_byte", truncated},
      {"truncated_to_half", {stream.begin(), stream.begin() + stream.size() / 2}},
      {"bytes_after_the_stream", trailing},
      {"garbage", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"flipped_header", flipped},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(brotliDecompress(c.stream).has_value()) << c.name;
    // A buffer that already fits the whole content must not hide a broken end.
    EXPECT_FALSE(brotliDecompress(c.stream, content.size()).has_value()) << c.name << ", hinted";
  }
}

}  // namespace
}  // namespace korvandiste
