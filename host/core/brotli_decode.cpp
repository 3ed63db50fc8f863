#include "brotli_decode.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>

namespace korvandiste {

namespace {

constexpr std::size_t kWorkingBufferSize = 4096;

// The largest decoded length a hint is believed for. A front-end file is far smaller; a larger
// hint is wrong, and reserving it could fail outright, so the buffer doubles instead.
constexpr std::size_t kLargestBelievedHint = std::size_t{64} << 20;

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> brotliDecompress(std::span<const std::uint8_t> stream,
                                                          std::size_t sizeHint) {
  std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return std::nullopt;

  // A fresh buffer, first as large as the stored stream. When it fills up it grows straight to
  // the expected decoded length if that is known, believable and larger, else it doubles.
  if (sizeHint > kLargestBelievedHint) sizeHint = 0;
  std::vector<std::uint8_t> output;
  output.reserve(stream.size());
  std::array<std::uint8_t, kWorkingBufferSize> input;
  std::array<std::uint8_t, kWorkingBufferSize> chunk;

  std::size_t consumed = 0;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT;
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) {
    if (consumed == stream.size()) return std::nullopt;  // truncated, or empty
    const std::size_t sliceSize = std::min(kWorkingBufferSize, stream.size() - consumed);
    std::copy_n(stream.data() + consumed, sliceSize, input.data());
    consumed += sliceSize;
    const std::uint8_t* nextIn = input.data();
    std::size_t availableIn = sliceSize;
    do {
      std::uint8_t* nextOut = chunk.data();
      std::size_t availableOut = chunk.size();
      result = BrotliDecoderDecompressStream(decoder.get(), &availableIn, &nextIn, &availableOut,
                                             &nextOut, nullptr);
      const std::size_t produced = static_cast<std::size_t>(nextOut - chunk.data());
      if (output.size() + produced > output.capacity()) {
        output.reserve(
            std::max(output.capacity() * 2, std::max(sizeHint, output.size() + produced)));
      }
      output.insert(output.end(), chunk.data(), nextOut);
    } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
    if (result == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
    // Bytes after the end of the stream mean the data was not one Brotli stream.
    if (result == BROTLI_DECODER_RESULT_SUCCESS &&
        (availableIn != 0 || consumed != stream.size())) {
      return std::nullopt;
    }
  }
  return output;
}

}  // namespace korvandiste
