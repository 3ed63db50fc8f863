#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "asset_table.h"

namespace korvandiste {

struct ResolvedAsset {
  std::vector<std::uint8_t> bytes;
  std::string mimeType;
};

// Looks a URL path up in the table: percent-decoded, then tried as itself, with ".html", with
// "/index.html", and finally as "/index.html"; a corrupt entry counts as missing. On failure
// returns the request path (decoded, one leading "/" removed) for the error text.
std::variant<ResolvedAsset, std::string> resolveAsset(AssetTable table, std::string_view path);

}  // namespace korvandiste
