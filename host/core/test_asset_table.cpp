/*
 * Builds an in-memory asset table for tests. The constructor sorts the files by key, compresses
 * each with the real encoder, and halves the stream of any file marked corrupt. Only then does it
 * pair each key with its stream as an entry.
 */
#include "test_asset_table.h"

#include <algorithm>

#include "brotli_encode.h"

namespace korvandiste::testing {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string textOf(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

FixtureTable::FixtureTable(std::vector<FixtureFile> files) : files_(std::move(files)) {
  // Keys are sorted because the table is expected in ascending key order; duplicate keys are not
  // rejected.
  std::sort(files_.begin(), files_.end(),
            [](const FixtureFile& a, const FixtureFile& b) { return a.key < b.key; });
  streams_.reserve(files_.size());
  for (const FixtureFile& file : files_) {
    std::vector<std::uint8_t> stream = tools::brotliCompress(bytesOf(file.content));
    // Dropping the end of a stream leaves one that can never finish decoding.
    if (file.corrupt) stream.resize(stream.size() / 2);
    streams_.push_back(std::move(stream));
  }
  // Entries are made in a second pass, once streams_ is complete, pairing each sorted file with
  // the stream at the same index.
  for (std::size_t i = 0; i < files_.size(); ++i) {
    entries_.push_back({files_[i].key, streams_[i]});
  }
}

}  // namespace korvandiste::testing
