// Serving cost of every embedded asset: the handler's whole path (answerRequest: lookup,
// streaming decompression into a growing buffer, MIME type, headers) against a bare one-shot
// Brotli decode of the same stored bytes into a buffer allocated beforehand, the limit of any
// decoder-based server, and the same one-shot decode into a freshly allocated buffer (what a
// server pays that hands each answer its own buffer, as the handler must). The three are timed
// in turn, the order rotating each round, and the medians are printed as tab-separated lines:
//
//   asset <key> <stored> <served> <handler ns> <bare decode ns> <decode into fresh buffer ns>
//
//   korvandiste_serving_benchmark [rounds]
#include <brotli/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "asset_table.h"
#include "request_handler.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Work>
double nanosecondsOf(Work&& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvandiste;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 101;

  for (const AssetEntry& entry : embeddedAssets()) {
    const std::string url = std::string(kInternalOrigin) + std::string(entry.key);
    const Response first = answerRequest(embeddedAssets(), url);
    if (first.status != 200) {
      std::fprintf(stderr, "%s answered %d\n", url.c_str(), first.status);
      return 1;
    }
    std::vector<std::uint8_t> output(first.body.size());

    std::vector<double> handler;
    std::vector<double> bare;
    std::vector<double> fresh;
    std::size_t checksum = 0;  // keeps the work observable
    for (int round = 0; round < rounds; ++round) {
      const auto runHandler = [&] {
        handler.push_back(nanosecondsOf([&] {
          const Response response = answerRequest(embeddedAssets(), url);
          checksum += response.body.size();
        }));
      };
      const auto runBare = [&] {
        bare.push_back(nanosecondsOf([&] {
          std::size_t size = output.size();
          if (BrotliDecoderDecompress(entry.data.size(), entry.data.data(), &size, output.data()) !=
              BROTLI_DECODER_RESULT_SUCCESS) {
            std::abort();
          }
          checksum += size;
        }));
      };
      const auto runFresh = [&] {
        fresh.push_back(nanosecondsOf([&] {
          std::vector<std::uint8_t> buffer(first.body.size());
          std::size_t size = buffer.size();
          if (BrotliDecoderDecompress(entry.data.size(), entry.data.data(), &size, buffer.data()) !=
              BROTLI_DECODER_RESULT_SUCCESS) {
            std::abort();
          }
          checksum += size;
        }));
      };
      switch (round % 3) {
        case 0:
          runHandler(), runBare(), runFresh();
          break;
        case 1:
          runBare(), runFresh(), runHandler();
          break;
        default:
          runFresh(), runHandler(), runBare();
          break;
      }
    }
    if (checksum != 3 * static_cast<std::size_t>(rounds) * first.body.size()) {
      std::fprintf(stderr, "%s: the handler and the bare decode disagree\n", url.c_str());
      return 1;
    }
    std::printf("asset\t%.*s\t%zu\t%zu\t%.0f\t%.0f\t%.0f\n", static_cast<int>(entry.key.size()),
                entry.key.data(), entry.data.size(), first.body.size(), median(handler),
                median(bare), median(fresh));
  }
  return 0;
}
