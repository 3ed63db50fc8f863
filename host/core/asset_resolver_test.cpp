/*
 * Table-driven tests of resolveAsset over small fixture tables built from plain text. Entries
 * whose third field is true are the ones the case names call corrupt. Each case lists its files,
 * the request path and the expected text and MIME type. A failed resolution is turned into
 * "failed: " plus the reported path, so success and failure compare the same way. Three suites
 * cover path handling, the order in which candidate keys win, and failures; two plain tests check
 * the UTF-8 repair of HTML.
 */
#include "asset_resolver.h"

#include <gtest/gtest.h>

#include "test_asset_table.h"

namespace korvandiste {
namespace {

using testing::FixtureFile;
using testing::FixtureTable;
using testing::textOf;

struct Served {
  std::string text;
  std::string mimeType;
};

// What a path resolves to: the served text and type, or "failed: <request path>".
Served resolveText(AssetTable table, std::string_view path) {
  auto result = resolveAsset(table, path);
  if (auto* asset = std::get_if<ResolvedAsset>(&result)) {
    return {textOf(asset->bytes), asset->mimeType};
  }
  // An empty MIME type marks failure; every successful case expects a nonempty one.
  return {"failed: " + std::get<std::string>(result), ""};
}

const std::string kIndex = "<div id=\"root\"></div>\n";
const std::string kScript = "console.log('hinario');\n";

// Failure cases put "failed: <path>" in expectedText, so one test body serves all three suites.
struct ResolveCase {
  std::string_view name;
  std::vector<FixtureFile> files;
  std::string_view path;
  std::string_view expectedText;
  std::string_view expectedMime;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

// The fixture is shared by the Paths, CandidateOrder and Failures suites; each of their cases runs
// Serves.
class ResolveAsset : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveAsset, Serves) {
  const FixtureTable fixture(GetParam().files);
  const Served served = resolveText(fixture.table(), GetParam().path);
  EXPECT_EQ(served.text, GetParam().expectedText);
  EXPECT_EQ(served.mimeType, GetParam().expectedMime);
}

// The shared site for the path cases: a root index, hashed asset names containing hyphens, a
// folder with its own index and a key containing a space.
const std::vector<FixtureFile> kSite{
    {"/index.html", kIndex},
    {"/assets/index-DRE0Z-9p.js", kScript},
    {"/assets/index-BaFiOe3q.css", "body{}"},
    {"/hymns/index.html", "hymns folder"},
    {"/a b.txt", "spaced"},
};

// Traces: "" becomes "index.html" and is found directly. "/hymns" misses "/hymns" and
// "/hymns.html", then hits "/hymns/index.html". "/hymns/" tries "/hymns/", "/hymns/.html" and
// "/hymns//index.html" before falling back to the root index. "/INDEX.HTML" finds no key because
// lookup is byte-exact, yet it is still typed text/html from its request path. "/%FF" is accepted
// rather than rejected, finds no key and falls back to the index.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolveAsset,
    ::testing::Values(
        ResolveCase{"empty_path", kSite, "", kIndex, "text/html"},
        ResolveCase{"root", kSite, "/", kIndex, "text/html"},
        ResolveCase{"index", kSite, "/index.html", kIndex, "text/html"},
        ResolveCase{"index_without_slash", kSite, "index.html", kIndex, "text/html"},
        ResolveCase{"script", kSite, "/assets/index-DRE0Z-9p.js", kScript, "text/javascript"},
        ResolveCase{"script_with_escaped_hyphens", kSite, "/assets/index%2DDRE0Z%2D9p.js", kScript,
                    "text/javascript"},
        ResolveCase{"style_sheet", kSite, "/assets/index-BaFiOe3q.css", "body{}", "text/css"},
        ResolveCase{"escaped_space", kSite, "/a%20b.txt", "spaced", "text/plain"},
        ResolveCase{"unknown_path_falls_back_to_index", kSite, "/nothing/here", kIndex,
                    "text/html"},
        // The type follows the request path, not the key that was found.
        ResolveCase{"unknown_script_name_gets_index_typed_by_request", kSite, "/missing.js", kIndex,
                    "text/javascript"},
        ResolveCase{"double_slash_keeps_key", kSite, "//assets/index-DRE0Z-9p.js", kScript,
                    "text/javascript"},
        ResolveCase{"double_slash_root", kSite, "//", kIndex, "text/html"},
        ResolveCase{"folder_index", kSite, "/hymns", "hymns folder", "text/html"},
        ResolveCase{"folder_index_with_trailing_slash", kSite, "/hymns/", kIndex, "text/html"},
        ResolveCase{"case_sensitive_keys", kSite, "/INDEX.HTML", kIndex, "text/html"},
        ResolveCase{"invalid_escape_falls_back", kSite, "/%FF", kIndex, "text/html"}),
    [](const auto& info) { return std::string(info.param.name); });

// The four candidate keys are tried in order: a file at an earlier key wins over later ones.
INSTANTIATE_TEST_SUITE_P(
    CandidateOrder, ResolveAsset,
    ::testing::Values(
        ResolveCase{"exact_key_first",
                    {{"/hymns", "exact"},
                     {"/hymns.html", "dot html"},
                     {"/hymns/index.html", "folder"},
                     {"/index.html", kIndex}},
                    "/hymns",
                    "exact",
                    "text/html"},
        ResolveCase{
            "then_dot_html",
            {{"/hymns.html", "dot html"}, {"/hymns/index.html", "folder"}, {"/index.html", kIndex}},
            "/hymns",
            "dot html",
            "text/html"},
        ResolveCase{"then_folder_index",
                    {{"/hymns/index.html", "folder"}, {"/index.html", kIndex}},
                    "/hymns",
                    "folder",
                    "text/html"},
        ResolveCase{"then_root_index", {{"/index.html", kIndex}}, "/hymns", kIndex, "text/html"},
        ResolveCase{
            "corrupt_exact_key_is_skipped",
            {{"/hymns", "exact", true}, {"/hymns.html", "dot html"}, {"/index.html", kIndex}},
            "/hymns",
            "dot html",
            "text/html"},
        ResolveCase{"corrupt_candidates_fall_through_to_index",
                    {{"/hymns", "exact", true},
                     {"/hymns.html", "dot html", true},
                     {"/hymns/index.html", "folder", true},
                     {"/index.html", kIndex}},
                    "/hymns",
                    kIndex,
                    "text/html"},
        ResolveCase{"corrupt_asset_serves_index",
                    {{"/assets/app.js", kScript, true}, {"/index.html", kIndex}},
                    "/assets/app.js",
                    kIndex,
                    "text/javascript"}),
    [](const auto& info) { return std::string(info.param.name); });

// On failure the decoded path is returned. "/" leaves an empty path, so the corrupt-index case
// shows nothing after "failed: ". An empty request reports "index.html", and "//x" loses only its
// first slash.
INSTANTIATE_TEST_SUITE_P(
    Failures, ResolveAsset,
    ::testing::Values(ResolveCase{"no_index", {{"/a.js", kScript}}, "/hymns", "failed: hymns", ""},
                      ResolveCase{
                          "corrupt_index", {{"/index.html", kIndex, true}}, "/", "failed: ", ""},
                      ResolveCase{"empty_table_reports_index", {}, "", "failed: index.html", ""},
                      ResolveCase{"reports_the_decoded_path",
                                  {},
                                  "/caf%C3%A9%2Dx%FF",
                                  "failed: caf\xC3\xA9-x\xEF\xBF\xBD",
                                  ""},
                      ResolveCase{"double_slash_keeps_one", {}, "//x", "failed: /x", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The invalid byte is replaced both when the file is served as the root index and when "/page"
// reaches it through its ".html" candidate.
TEST(ResolveAssetHtml, ReplacesInvalidUtf8InHtmlOnly) {
  const std::string broken = "<p>caf\xE9</p>";  // Latin-1 é, not UTF-8
  const FixtureTable fixture(
      {{"/index.html", broken}, {"/page.html", broken}, {"/data.bin", broken}});
  EXPECT_EQ(resolveText(fixture.table(), "/").text, "<p>caf\xEF\xBF\xBD</p>");
  EXPECT_EQ(resolveText(fixture.table(), "/page").text, "<p>caf\xEF\xBF\xBD</p>");
  // Only entries found under an ".html" key are converted; other files go out byte for byte.
  EXPECT_EQ(resolveText(fixture.table(), "/data.bin").text, broken);
}

// Valid multibyte UTF-8 passes through the repair step unchanged.
TEST(ResolveAssetHtml, KeepsValidUtf8) {
  const std::string text = "<p>Hin\xC3\xA1rio \xE2\x99\xAA</p>\n";
  const FixtureTable fixture({{"/index.html", text}});
  EXPECT_EQ(resolveText(fixture.table(), "/").text, text);
}

}  // namespace
}  // namespace korvandiste
