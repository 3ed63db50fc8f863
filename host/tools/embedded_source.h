#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvandiste::tools {

struct CompressedAsset {
  std::string key;
  std::vector<std::uint8_t> stream;
  std::size_t servedSize = 0;  // the length of the bytes the stream decodes to
};

// A C++ source file that defines embeddedAssets(), scriptDigests() and windowIconRgba()
// of host/core/asset_table.h. The assets must already be sorted by key.
std::string renderEmbeddedSource(std::span<const CompressedAsset> assets,
                                 std::span<const std::string> scriptDigests,
                                 std::span<const std::uint8_t> windowIcon);

// Text as a C++ string literal that holds exactly its bytes.
std::string cppStringLiteral(std::string_view bytes);

}  // namespace korvandiste::tools
