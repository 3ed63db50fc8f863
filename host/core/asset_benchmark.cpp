// Prints, for every embedded asset, its stored and served sizes and the median time to answer
// a request for it (decompression included). Not a test: the figures are for reading.
//
//   build/host/core/korvandiste_asset_benchmark [repetitions]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "asset_table.h"
#include "request_handler.h"

int main(int argc, char** argv) {
  using namespace korvandiste;
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

  std::size_t storedTotal = 0;
  std::size_t servedTotal = 0;
  std::printf("%-68s %10s %10s %5s %12s\n", "key", "stored", "served", "code", "median us");
  for (const AssetEntry& entry : embeddedAssets()) {
    const std::string url = std::string(kInternalOrigin) + std::string(entry.key);
    std::vector<double> micros;
    Response response{};
    for (int i = 0; i < repetitions; ++i) {
      const auto start = std::chrono::steady_clock::now();
      response = answerRequest(embeddedAssets(), url);
      const auto elapsed = std::chrono::steady_clock::now() - start;
      micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
    }
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    storedTotal += entry.data.size();
    servedTotal += response.body.size();
    std::printf("%-68.*s %10zu %10zu %5d %12.1f\n", static_cast<int>(entry.key.size()),
                entry.key.data(), entry.data.size(), response.body.size(), response.status,
                micros[micros.size() / 2]);
  }
  std::printf("%-68s %10zu %10zu\n", "total", storedTotal, servedTotal);
  return 0;
}
