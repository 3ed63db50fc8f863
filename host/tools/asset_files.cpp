/*
 * Loads the front end's build output into keyed byte buffers and reads the raw window icon with a
 * strict size check. Every failure becomes a std::runtime_error that names the path.
 */
#include "asset_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace korvandiste::tools {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  // The extra parentheses keep this from parsing as a function declaration, and
  // istreambuf_iterator takes every byte as it is, whitespace included.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // Only badbit counts as a read error; reaching the end of the input is not a failure.
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

std::vector<AssetFile> collectAssetFiles(const fs::path& root) {
  if (!fs::is_directory(root)) {
    throw std::runtime_error("front-end build output not found: " + root.string());
  }
  std::vector<AssetFile> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    // Directories and other non-regular entries are skipped, so an empty folder adds no key.
    if (!entry.is_regular_file()) continue;
    // generic_string uses '/' separators on every platform, so root/assets/app.js becomes the key
    // /assets/app.js.
    const std::string relative = entry.path().lexically_relative(root).generic_string();
    files.push_back({"/" + relative, entry.path(), readFileBytes(entry.path())});
  }
  // The order of the directory walk is unspecified, so sorting makes the output the same on every
  // run. String < compares bytes, so "Z" sorts before "a".
  std::sort(files.begin(), files.end(),
            [](const AssetFile& a, const AssetFile& b) { return a.key < b.key; });
  return files;
}

std::vector<std::uint8_t> readWindowIcon(const fs::path& file, std::size_t expectedSize) {
  if (!fs::is_regular_file(file)) {
    throw std::runtime_error("window icon not found: " + file.string());
  }
  std::vector<std::uint8_t> bytes = readFileBytes(file);
  // Only an exact match passes, so with 4096 expected, both 4095 and 4097 bytes throw.
  if (bytes.size() != expectedSize) {
    throw std::runtime_error("window icon " + file.string() + " holds " +
                             std::to_string(bytes.size()) + " bytes, expected " +
                             std::to_string(expectedSize) + " (raw 32x32 RGBA)");
  }
  return bytes;
}

}  // namespace korvandiste::tools
