/*
 * Maps a URL path to a decoded embedded file. The path is percent-decoded and turned into four
 * candidate keys, each found by binary search. The first entry that decompresses wins. HTML is
 * normalized to valid UTF-8, and the MIME type comes from the bytes and the request path.
 */
#include "asset_resolver.h"

#include <algorithm>
#include <array>

#include "brotli_decode.h"
#include "mime_type.h"
#include "utf8_text.h"

namespace korvandiste {

namespace {

std::string keyOf(std::string_view text) {
  std::string key;
  key.reserve(text.size() + 1);
  // A "/" is added only when missing: "hymns" becomes "/hymns", while "/x", left over from "//x",
  // stays as it is.
  if (!text.starts_with('/')) key += '/';
  key += text;
  return key;
}

const AssetEntry* findEntry(AssetTable table, std::string_view key) {
  const auto it = std::lower_bound(
      table.begin(), table.end(), key,
      [](const AssetEntry& entry, std::string_view wanted) { return entry.key < wanted; });
  // lower_bound needs the table sorted by key and returns the first entry not less than key, so
  // equality must still be checked.
  if (it == table.end() || it->key != key) return nullptr;
  return &*it;
}

}  // namespace

std::variant<ResolvedAsset, std::string> resolveAsset(AssetTable table, std::string_view path) {
  std::string requestPath = percentDecodeUtf8(path);
  if (requestPath.empty()) {
    requestPath = "index.html";
  } else if (requestPath.front() == '/') {
    requestPath.erase(0, 1);
  }

  const std::array<std::string, 4> candidates{
      keyOf(requestPath),
      keyOf(requestPath + ".html"),
      keyOf(requestPath + "/index.html"),
      "/index.html",
  };
  for (const std::string& key : candidates) {
    const AssetEntry* entry = findEntry(table, key);
    if (entry == nullptr) continue;
    std::optional<std::vector<std::uint8_t>> bytes =
        brotliDecompress(entry->data, entry->servedSize);
    // Trying the next candidate lets a damaged entry fall through to the root index.
    if (!bytes) continue;  // a corrupt stream counts as missing

    if (key.ends_with(".html")) {
      const std::string text = toValidUtf8(*bytes);
      bytes->assign(text.begin(), text.end());
    }
    std::string mimeType = mimeTypeFor(*bytes, requestPath);
    return ResolvedAsset{std::move(*bytes), std::move(mimeType)};
  }
  return requestPath;
}

}  // namespace korvandiste
