#include "brotli_decode.h"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace korvandiste {

namespace {

constexpr std::size_t kMinimumCapacity = 4096;

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> brotliDecompress(std::span<const std::uint8_t> stream,
                                                          std::size_t sizeHint) {
  std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return std::nullopt;

  // The decoder writes straight into the output, which doubles whenever it is full.
  std::vector<std::uint8_t> output(std::max({sizeHint, stream.size(), kMinimumCapacity}));
  const std::uint8_t* nextIn = stream.data();
  std::size_t availableIn = stream.size();
  std::size_t written = 0;
  while (true) {
    std::uint8_t* nextOut = output.data() + written;
    std::size_t availableOut = output.size() - written;
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
    written = output.size() - availableOut;
    if (result == BROTLI_DECODER_RESULT_SUCCESS) break;
    // An error, or more input wanted after all of it was given: a corrupt or truncated stream.
    if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;
    output.resize(output.size() * 2);
  }
  // Bytes after the end of the stream mean the data was not one Brotli stream.
  if (availableIn != 0) return std::nullopt;
  output.resize(written);
  return output;
}

}  // namespace korvandiste
