#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "asset_table.h"

namespace korvandiste {

struct Response {
  int status;
  std::string contentType;
  // Every header of the answer, "Content-Type" included (same value as contentType).
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::uint8_t> body;
};

// Answers one request to the internal origin: the whole handler, without I/O. Safe to call
// from any thread at the same time.
Response answerRequest(AssetTable table, std::string_view url);

}  // namespace korvandiste
