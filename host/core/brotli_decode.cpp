#include "brotli_decode.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>

namespace korvandiste {

namespace {

constexpr std::size_t kWorkingBufferSize = 4096;

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> brotliDecompress(std::span<const std::uint8_t> stream) {
  std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return std::nullopt;

  std::vector<std::uint8_t> output;
  output.reserve(stream.size());
  std::array<std::uint8_t, kWorkingBufferSize> outputChunk;

  std::size_t consumed = 0;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT;
  while (true) {
    // The input is fed in working-buffer sized slices straight from the stored stream.
    const std::size_t sliceSize = std::min(kWorkingBufferSize, stream.size() - consumed);
    const std::uint8_t* nextIn = stream.data() + consumed;
    std::size_t availableIn = sliceSize;
    do {
      std::uint8_t* nextOut = outputChunk.data();
      std::size_t availableOut = outputChunk.size();
      result = BrotliDecoderDecompressStream(decoder.get(), &availableIn, &nextIn, &availableOut,
                                             &nextOut, nullptr);
      output.insert(output.end(), outputChunk.data(), nextOut);
    } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
    consumed += sliceSize - availableIn;

    if (result == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
    if (result == BROTLI_DECODER_RESULT_SUCCESS) break;
    // Needs more input: a stream that ends here is truncated.
    if (consumed == stream.size()) return std::nullopt;
  }
  // Bytes after the end of the stream mean the data was not one Brotli stream.
  if (consumed != stream.size()) return std::nullopt;
  return output;
}

}  // namespace korvandiste
