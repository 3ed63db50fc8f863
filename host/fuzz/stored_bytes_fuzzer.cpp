// Arbitrary bytes decoded as a stored asset: the first eight bytes are the claimed decoded size
// (little-endian), the rest the stored stream. The decoder must agree with libbrotli's own
// one-pass decoding: the same bytes for one complete stream, a refusal for anything else
// (corrupt, truncated, empty, trailing bytes), whatever the claimed size. The same bytes are
// also encoded with settings taken from the claimed size and must decode back exactly.
#include <brotli/decode.h>
#include <brotli/encode.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "brotli_decode.h"
#include "utf8_check.h"

namespace korvandiste::fuzz {
namespace {

// Larger outputs are not compared: they would only slow the search down.
constexpr std::size_t kLargestCheckedOutput = 32u << 20;

enum class Reference { kDecoded, kRefused, kTooLarge };

// libbrotli fed the whole stream at once, its output taken as it comes.
Reference referenceDecode(std::span<const std::uint8_t> stream, std::vector<std::uint8_t>& out) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (state == nullptr) return Reference::kRefused;
  const std::uint8_t* nextIn = stream.data();
  std::size_t availableIn = stream.size();
  BrotliDecoderResult result;
  Reference verdict = Reference::kRefused;
  do {
    std::size_t availableOut = 0;
    result = BrotliDecoderDecompressStream(state, &availableIn, &nextIn, &availableOut, nullptr,
                                           nullptr);
    std::size_t taken = 0;
    const std::uint8_t* chunk = BrotliDecoderTakeOutput(state, &taken);
    out.insert(out.end(), chunk, chunk + taken);
    if (out.size() > kLargestCheckedOutput) {
      verdict = Reference::kTooLarge;
      break;
    }
  } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  if (verdict != Reference::kTooLarge && result == BROTLI_DECODER_RESULT_SUCCESS &&
      availableIn == 0) {
    verdict = Reference::kDecoded;
  }
  BrotliDecoderDestroyInstance(state);
  return verdict;
}

std::string_view asText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void checkStoredStream(std::span<const std::uint8_t> input, std::span<const std::uint8_t> stream,
                       std::size_t claimedSize) {
  std::vector<std::uint8_t> expected;
  const Reference reference = referenceDecode(stream, expected);
  if (reference == Reference::kTooLarge) return;
  const auto decoded = brotliDecompress(stream, claimedSize);
  FUZZ_CHECK(decoded.has_value() == (reference == Reference::kDecoded), asText(input));
  if (decoded) FUZZ_CHECK(*decoded == expected, asText(input));
}

void checkRoundTrip(std::span<const std::uint8_t> input, std::span<const std::uint8_t> content,
                    std::size_t claimedSize) {
  int quality = static_cast<int>(claimedSize % 12);
  if (quality >= 10 && content.size() > 1024) quality = 9;  // the slow settings on small inputs
  const int windowBits = BROTLI_MIN_WINDOW_BITS + static_cast<int>((claimedSize >> 8) % 15);
  const auto mode = static_cast<BrotliEncoderMode>((claimedSize >> 16) % 3);
  std::vector<std::uint8_t> encoded(BrotliEncoderMaxCompressedSize(content.size()));
  std::size_t encodedSize = encoded.size();
  FUZZ_CHECK(BrotliEncoderCompress(quality, windowBits, mode, content.size(), content.data(),
                                   &encodedSize, encoded.data()) == BROTLI_TRUE,
             asText(input));
  encoded.resize(encodedSize);

  const auto decoded = brotliDecompress(encoded, claimedSize);
  FUZZ_CHECK(decoded.has_value(), asText(input));
  FUZZ_CHECK(std::equal(decoded->begin(), decoded->end(), content.begin(), content.end()),
             asText(input));

  const std::span<const std::uint8_t> truncated(encoded.data(), encoded.size() - 1);
  FUZZ_CHECK(!brotliDecompress(truncated, claimedSize).has_value(), asText(input));
  encoded.push_back(content.empty() ? 0 : content.front());
  FUZZ_CHECK(!brotliDecompress(encoded, claimedSize).has_value(), asText(input));
}

}  // namespace
}  // namespace korvandiste::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvandiste::fuzz;
  const std::span<const std::uint8_t> input(data, size);
  std::size_t claimedSize = 0;
  std::size_t header = 0;
  for (; header < sizeof(std::uint64_t) && header < size; ++header) {
    claimedSize |= static_cast<std::size_t>(data[header]) << (8 * header);
  }
  const std::span<const std::uint8_t> stream = input.subspan(header);
  checkStoredStream(input, stream, claimedSize);
  checkRoundTrip(input, stream, claimedSize);
  return 0;
}
