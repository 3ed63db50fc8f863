/*
 * Runs answerRequest against small tables whose files are compressed with the real encoder. The
 * first suite checks each URL form that should succeed, with its body, type and exact header list.
 * The failure test uses a table whose index stream is corrupt and checks the 500 answer and its
 * message.
 */
#include "request_handler.h"

#include <gtest/gtest.h>

#include "test_asset_table.h"

namespace korvandiste {
namespace {

using testing::FixtureTable;
using testing::textOf;
using Headers = std::vector<std::pair<std::string, std::string>>;

// References the script's key, mirroring what an index document of the front end contains.
const std::string kIndex =
    "<script type=\"module\" crossorigin src=\"/assets/index-DRE0Z-9p.js\"></script>\n";
const std::string kScript = "export const hymns = [];\n";
// The first 8 bytes are the PNG signature, and the extension table has no "png" entry, so
// image/png can only come from sniffing.
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "rest of the image";

// Built once on first use and reused by every parameter case, so the files are compressed only
// once; FixtureTable cannot be copied.
const FixtureTable& site() {
  static const FixtureTable fixture({
      {"/index.html", kIndex},
      {"/assets/index-DRE0Z-9p.js", kScript},
      {"/assets/logo-CMHWwXVe.png", kPng},
  });
  return fixture;
}

struct RequestCase {
  std::string_view name;
  std::string_view url;
  std::string_view expectedBody;
  std::string_view expectedType;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class AnswerRequest : public ::testing::TestWithParam<RequestCase> {};

// The header list is compared as a whole, so extra headers or a different order fail too.
TEST_P(AnswerRequest, ServesWithStatusAndHeaders) {
  const Response response = answerRequest(site().table(), GetParam().url);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(textOf(response.body), GetParam().expectedBody);
  EXPECT_EQ(response.contentType, GetParam().expectedType);
  const Headers expectedHeaders{{"Access-Control-Allow-Origin", "korvandiste://app"},
                                {"Content-Type", std::string(GetParam().expectedType)}};
  EXPECT_EQ(response.headers, expectedHeaders);
}

// "#a?b" is cut at the '#' that comes first. The %2D escapes must be decoded before lookup to
// reach the script. A URL of another origin and an empty URL both reduce to an empty path and get
// the index document.
INSTANTIATE_TEST_SUITE_P(
    Urls, AnswerRequest,
    ::testing::Values(
        RequestCase{"bare_origin", "korvandiste://app", kIndex, "text/html"},
        RequestCase{"root", "korvandiste://app/", kIndex, "text/html"},
        RequestCase{"index", "korvandiste://app/index.html", kIndex, "text/html"},
        RequestCase{"index_with_query_and_fragment", "korvandiste://app/index.html?v=2#top", kIndex,
                    "text/html"},
        RequestCase{"fragment_before_question_mark", "korvandiste://app/index.html#a?b", kIndex,
                    "text/html"},
        RequestCase{"query_cuts_an_asset_name", "korvandiste://app/assets/index-DRE0Z-9p.js?x",
                    kScript, "text/javascript"},
        RequestCase{"fragment_cuts_an_asset_name", "korvandiste://app/assets/index-DRE0Z-9p.js#top",
                    kScript, "text/javascript"},
        RequestCase{"only_query", "korvandiste://app?x=1", kIndex, "text/html"},
        RequestCase{"script", "korvandiste://app/assets/index-DRE0Z-9p.js", kScript,
                    "text/javascript"},
        RequestCase{"script_with_escaped_hyphens", "korvandiste://app/assets/index%2DDRE0Z%2D9p.js",
                    kScript, "text/javascript"},
        RequestCase{"logo_by_signature", "korvandiste://app/assets/logo-CMHWwXVe.png", kPng,
                    "image/png"},
        RequestCase{"unknown_path", "korvandiste://app/hymns", kIndex, "text/html"},
        RequestCase{"other_origin_serves_root", "https://example.com/assets/index-DRE0Z-9p.js",
                    kIndex, "text/html"},
        RequestCase{"empty_url", "", kIndex, "text/html"}),
    [](const auto& info) { return std::string(info.param.name); });

// The index entry's stream is cut in half, so it can never decode. The root and unknown paths fall
// back to it and fail. The message shows the path without its leading slash, after query removal
// and percent-decoding.
TEST(AnswerRequestFailure, Answers500WithThePath) {
  const FixtureTable brokenSite({{"/index.html", kIndex, true}, {"/a.js", kScript}});
  struct Case {
    std::string_view url;
    std::string_view body;
  };
  for (const Case& c : {Case{"korvandiste://app/hymns?q=1", "asset not found: hymns"},
                        Case{"korvandiste://app", "asset not found: index.html"},
                        Case{"korvandiste://app/caf%C3%A9", "asset not found: caf\xC3\xA9"}}) {
    const Response response = answerRequest(brokenSite.table(), c.url);
    EXPECT_EQ(response.status, 500) << c.url;
    EXPECT_EQ(textOf(response.body), c.body) << c.url;
    EXPECT_EQ(response.contentType, "text/plain");
    const Headers expectedHeaders{{"Access-Control-Allow-Origin", "korvandiste://app"},
                                  {"Content-Type", "text/plain"}};
    EXPECT_EQ(response.headers, expectedHeaders);
  }
  // A path that names an intact entry is still served.
  EXPECT_EQ(answerRequest(brokenSite.table(), "korvandiste://app/a.js").status, 200);
}

}  // namespace
}  // namespace korvandiste
