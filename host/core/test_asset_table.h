// A small asset table built inside a test: each file is compressed with the real encoder, or
// stored as a deliberately broken stream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asset_table.h"

namespace korvandiste::testing {

struct FixtureFile {
  std::string key;
  std::string content;
  bool corrupt = false;  // store a stream that does not decode
};

class FixtureTable {
 public:
  explicit FixtureTable(std::vector<FixtureFile> files);
  FixtureTable(const FixtureTable&) = delete;
  FixtureTable& operator=(const FixtureTable&) = delete;

  AssetTable table() const { return entries_; }

 private:
  std::vector<FixtureFile> files_;
  std::vector<std::vector<std::uint8_t>> streams_;
  std::vector<AssetEntry> entries_;
};

std::vector<std::uint8_t> bytesOf(std::string_view text);
std::string textOf(const std::vector<std::uint8_t>& bytes);

}  // namespace korvandiste::testing
