#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvandiste::tools {

struct AssetFile {
  std::string key;  // "/" + path relative to the build output directory, "/" separators
  std::filesystem::path source;
  std::vector<std::uint8_t> bytes;
};

// Every regular file under root, recursively, sorted by key (byte-wise). Throws
// std::runtime_error if root is not a directory or a file cannot be read.
std::vector<AssetFile> collectAssetFiles(const std::filesystem::path& root);

// The whole content of one file; throws std::runtime_error if it cannot be read.
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& file);

// The raw window icon; throws std::runtime_error unless the file holds exactly
// expectedSize bytes.
std::vector<std::uint8_t> readWindowIcon(const std::filesystem::path& file,
                                         std::size_t expectedSize);

}  // namespace korvandiste::tools
