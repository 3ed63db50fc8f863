// Checks the table compiled into this build against the front end's build output on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

#include "asset_files.h"
#include "asset_table.h"
#include "brotli_decode.h"
#include "request_handler.h"
#include "script_digest.h"

namespace korvandiste {
namespace {

namespace fs = std::filesystem;

// Both paths are macros the build must define; every comparison in this file is against the files
// found at these two paths when the test runs.
const fs::path kDistDir = KORVANDISTE_DIST_DIR;
const fs::path kWindowIcon = KORVANDISTE_WINDOW_ICON;

std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Prefixes the internal origin so the handler sees a full URL and strips it again; an empty path
// asks for the bare origin.
Response get(std::string_view path) {
  return answerRequest(embeddedAssets(), std::string(kInternalOrigin) + std::string(path));
}

// The expected keys come in the order collectAssetFiles returns them, so this also checks the
// table's order, not just its contents.
TEST(EmbeddedAssets, HoldsExactlyTheFilesOfTheBuildOutputInKeyOrder) {
  const auto files = tools::collectAssetFiles(kDistDir);
  std::vector<std::string> expectedKeys;
  for (const auto& file : files) expectedKeys.push_back(file.key);

  std::vector<std::string> keys;
  for (const AssetEntry& entry : embeddedAssets()) keys.emplace_back(entry.key);
  EXPECT_EQ(keys, expectedKeys);
  // std::greater_equal finds the first pair where a key is not below the next one, so a pass rules
  // out both disorder and duplicate keys.
  EXPECT_TRUE(std::adjacent_find(keys.begin(), keys.end(), std::greater_equal<>()) == keys.end())
      << "keys must be strictly ascending for the binary search";
  // Unknown paths are answered with this entry (see the index test below), so the table cannot
  // work without it.
  EXPECT_NE(std::find(keys.begin(), keys.end(), "/index.html"), keys.end());
}

// The first loop checks the whole path a request takes, lookup, decoding and typing; the second
// decodes each stored stream directly without a hint.
TEST(EmbeddedAssets, ServesEveryFileByteForByte) {
  for (const auto& file : tools::collectAssetFiles(kDistDir)) {
    SCOPED_TRACE(file.key);
    const Response response = get(file.key);
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.body == file.bytes)
        << "served " << response.body.size() << " bytes, file has " << file.bytes.size();
  }
  for (const AssetEntry& entry : embeddedAssets()) {
    const auto decoded = brotliDecompress(entry.data);
    ASSERT_TRUE(decoded.has_value()) << entry.key;
    // Records stored and decoded sizes as test properties for each key; ASSERT_TRUE above stops at
    // the first stream that fails to decode.
    RecordProperty(std::string(entry.key), std::to_string(entry.data.size()) + " stored, " +
                                               std::to_string(decoded->size()) + " served");
  }
}

TEST(EmbeddedAssets, ServesTheIndexDocumentAsHtml) {
  const auto index = tools::readFileBytes(kDistDir / "index.html");
  // Covers the bare origin, a query and fragment that must be cut off, and a path with no entry,
  // which falls back to the index document.
  for (std::string_view path : {"", "/", "/index.html", "/index.html?x#y", "/no/such/page"}) {
    SCOPED_TRACE(path);
    const Response response = get(path);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.contentType, "text/html");
    EXPECT_TRUE(response.body == index);
  }
}

TEST(EmbeddedAssets, EveryReferenceOfTheIndexDocumentNamesAnEntry) {
  const std::string index = textOf(tools::readFileBytes(kDistDir / "index.html"));
  // Captures only double-quoted src or href values starting with "/", so relative references and
  // full URLs are not checked.
  const std::regex reference(R"re((?:src|href)="(/[^"]*)")re");
  std::set<std::string> keys;
  for (const AssetEntry& entry : embeddedAssets()) keys.emplace(entry.key);

  int references = 0;
  for (auto it = std::sregex_iterator(index.begin(), index.end(), reference);
       it != std::sregex_iterator(); ++it) {
    ++references;
    EXPECT_TRUE(keys.contains((*it)[1].str())) << (*it)[1].str();
  }
  // Without this, a regex that matched nothing would let the test pass with no checks at all.
  EXPECT_GT(references, 0) << "the index document should name its script and style sheet";
}

// Digests are computed from the served bodies in table order, so the stored list must match both
// in content and in order.
TEST(EmbeddedAssets, ScriptDigestsMatchTheServedScripts) {
  std::vector<std::string> expected;
  for (const AssetEntry& entry : embeddedAssets()) {
    if (!entry.key.starts_with("/assets/") || !entry.key.ends_with(".js")) continue;
    const Response response = get(entry.key);
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(response.contentType, "text/javascript");
    expected.push_back(tools::scriptDigestSource(response.body));
  }
  ASSERT_FALSE(expected.empty()) << "the front end has a script bundle";
  const std::vector<std::string> stored(scriptDigests().begin(), scriptDigests().end());
  EXPECT_EQ(stored, expected);
}

// The extension table in mime_type.cpp has no png, woff or woff2 entry, so these types can only
// come from the content signatures.
TEST(EmbeddedAssets, ImagesAndFontsAreTypedByTheirContent) {
  for (const AssetEntry& entry : embeddedAssets()) {
    std::string_view expected;
    if (entry.key.ends_with(".png")) expected = "image/png";
    if (entry.key.ends_with(".woff2")) expected = "font/woff2";
    if (entry.key.ends_with(".woff")) expected = "font/woff";
    if (expected.empty()) continue;
    EXPECT_EQ(get(entry.key).contentType, expected) << entry.key;
  }
}

TEST(EmbeddedAssets, WindowIconIsTheRawIconFile) {
  const auto icon = tools::readFileBytes(kWindowIcon);
  // A raw 32 by 32 RGBA image is 4096 bytes; std::equal with both ranges also fails when the
  // lengths differ.
  ASSERT_EQ(windowIconRgba().size(), 32u * 32u * 4u);
  EXPECT_TRUE(
      std::equal(icon.begin(), icon.end(), windowIconRgba().begin(), windowIconRgba().end()));
}

}  // namespace
}  // namespace korvandiste
