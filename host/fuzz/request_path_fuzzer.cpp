// Arbitrary request URLs through the internal-origin handler, over two small sites: one whole,
// one whose index document is corrupt. Every answer is checked against a model of the lookup
// (cut at "?" or "#", the origin, percent-decoding, the four candidate keys, corrupt entries
// skipped), and percent-decoding is checked on its own for well-formed output and round trips.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asset_table.h"
#include "request_handler.h"
#include "test_asset_table.h"
#include "utf8_check.h"
#include "utf8_text.h"

namespace korvandiste::fuzz {
namespace {

using namespace std::string_literals;

const std::string kPng = "\x89PNG\r\n\x1A\n"s + "image";

struct SiteFile {
  std::string key;
  std::string stored;  // the file as the build output holds it
  std::string served;  // what the handler must answer with
  bool corrupt = false;
};

// Keys that reach each candidate of the lookup: ".html" and "/index.html" appended (both there
// for "hymns", so their order shows), an entry skipped because its stream is broken, a literal
// "%" and a non-ASCII name, an HTML file whose bytes are not UTF-8 (served with U+FFFD).
std::vector<SiteFile> wholeSite() {
  return {
      {"/index.html", "<div id=\"root\"></div>\n", "<div id=\"root\"></div>\n"},
      {"/assets/index-DRE0Z-9p.js", "export default 1;\n", "export default 1;\n"},
      {"/assets/logo-CMHWwXVe.png", kPng, kPng},
      {"/hymns.html", "<p>hinos</p>", "<p>hinos</p>"},
      {"/hymns/index.html", "<p>hinos, index</p>", "<p>hinos, index</p>"},
      {"/docs/index.html", "<p>docs</p>", "<p>docs</p>"},
      {"/gone.html", "<p>gone</p>", "", true},
      {"/gone/index.html", "<p>gone, index</p>", "<p>gone, index</p>"},
      {"/legacy.html", "caf\xE9 \xF0\x9F", "caf\xEF\xBF\xBD \xEF\xBF\xBD"},
      {"/caf\xC3\xA9.txt", "cafe", "cafe"},
      {"/100%.txt", "percent", "percent"},
      {"/broken.js", "broken", "", true},
  };
}

std::vector<SiteFile> siteWithBrokenIndex() {
  return {
      {"/index.html", "<div id=\"root\"></div>\n", "", true},
      {"/assets/index-DRE0Z-9p.js", "export default 1;\n", "export default 1;\n"},
  };
}

struct Site {
  explicit Site(std::vector<SiteFile> files) : fixture(fixtureOf(files)) {
    for (const SiteFile& file : files) {
      served[file.key] = file.corrupt ? std::nullopt : std::optional(file.served);
    }
  }
  static std::vector<testing::FixtureFile> fixtureOf(const std::vector<SiteFile>& files) {
    std::vector<testing::FixtureFile> fixtureFiles;
    for (const SiteFile& file : files) {
      fixtureFiles.push_back({file.key, file.stored, file.corrupt});
    }
    return fixtureFiles;
  }
  testing::FixtureTable fixture;
  std::map<std::string, std::optional<std::string>> served;  // nullopt: corrupt
};

const Site& site(bool whole) {
  static const Site wholeOne(wholeSite());
  static const Site broken(siteWithBrokenIndex());
  return whole ? wholeOne : broken;
}

// The request path of a URL: cut at the first "?" or "#", the rest after the internal origin
// (nothing for any other URL), percent-decoded, empty becoming "index.html", one "/" removed.
std::string requestPathOf(std::string_view url) {
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] == '?' || url[i] == '#') {
      url = url.substr(0, i);
      break;
    }
  }
  std::string_view path;
  if (url.size() > kInternalOrigin.size() &&
      url.substr(0, kInternalOrigin.size()) == kInternalOrigin) {
    path = url.substr(kInternalOrigin.size());
  }
  std::string decoded = percentDecodeUtf8(path);
  if (decoded.empty()) return "index.html";
  if (decoded[0] == '/') decoded.erase(0, 1);
  return decoded;
}

std::string keyOf(const std::string& text) { return text.starts_with('/') ? text : "/" + text; }

std::optional<std::string> expectedBody(const Site& s, const std::string& requestPath) {
  for (const std::string& key : {keyOf(requestPath), keyOf(requestPath + ".html"),
                                 keyOf(requestPath + "/index.html"), "/index.html"s}) {
    const auto found = s.served.find(key);
    if (found != s.served.end() && found->second) return found->second;
  }
  return std::nullopt;
}

void checkAnswer(const Site& s, std::string_view url) {
  const Response response = answerRequest(s.fixture.table(), url);
  const std::string requestPath = requestPathOf(url);
  const std::string body(response.body.begin(), response.body.end());

  FUZZ_CHECK(response.headers.size() == 2, url);
  FUZZ_CHECK(response.headers[0].first == "Access-Control-Allow-Origin", url);
  FUZZ_CHECK(response.headers[0].second == kInternalOrigin, url);
  FUZZ_CHECK(response.headers[1].first == "Content-Type", url);
  FUZZ_CHECK(response.headers[1].second == response.contentType, url);
  FUZZ_CHECK(isWellFormedUtf8(requestPath), url);

  const std::optional<std::string> expected = expectedBody(s, requestPath);
  if (!expected) {
    FUZZ_CHECK(response.status == 500, url);
    FUZZ_CHECK(response.contentType == "text/plain", url);
    FUZZ_CHECK(body == "asset not found: " + requestPath, url);
    return;
  }
  FUZZ_CHECK(response.status == 200, url);
  FUZZ_CHECK(body == *expected, url);
  // The type follows the request path, not the key served (a path without "." is its own
  // extension, so "txt" is text/plain), except for a content signature.
  if (body == kPng && !requestPath.ends_with(".svg")) {
    FUZZ_CHECK(response.contentType == "image/png", url);
  } else if (requestPath.ends_with(".js")) {
    FUZZ_CHECK(response.contentType == "text/javascript", url);
  } else if (requestPath.ends_with(".txt")) {
    FUZZ_CHECK(response.contentType == "text/plain", url);
  } else if (requestPath.ends_with(".html")) {
    FUZZ_CHECK(response.contentType == "text/html", url);
  }
}

// Reads bits off the input to make choices.
class Bits {
 public:
  explicit Bits(std::string_view data) : data_(data) {}
  bool next() {
    if (data_.empty()) return false;
    const bool bit =
        (static_cast<unsigned char>(data_[index_ / 8 % data_.size()]) >> (index_ % 8)) & 1;
    ++index_;
    return bit;
  }

 private:
  std::string_view data_;
  std::size_t index_ = 0;
};

// Escapes the chosen bytes of the text, and every "%" so that the result decodes to the text.
std::string percentEncoded(std::string_view text, Bits& encodeThis, Bits& lowerCase) {
  std::string out;
  for (const char c : text) {
    if (!encodeThis.next() && c != '%') {
      out += c;
      continue;
    }
    const char* digits = lowerCase.next() ? "0123456789abcdef" : "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
  }
  return out;
}

void checkPercentDecoding(std::string_view input) {
  const std::string decoded = percentDecodeUtf8(input);
  FUZZ_CHECK(isWellFormedUtf8(decoded), input);
  // Each input byte yields at most one U+FFFD (three bytes).
  FUZZ_CHECK(decoded.size() <= 3 * input.size(), input);
  if (input.find('%') == std::string_view::npos && isWellFormedUtf8(input)) {
    FUZZ_CHECK(decoded == input, input);
  }
  // Escaping any choice of bytes of well-formed text, in either case, decodes back to it.
  Bits encodeThis(input);
  Bits lowerCase(input.substr(input.size() / 2));
  FUZZ_CHECK(percentDecodeUtf8(percentEncoded(decoded, encodeThis, lowerCase)) == decoded, input);
}

// A key of the whole site written with some of its bytes escaped, then a query or fragment.
void checkEscapedKey(std::string_view input) {
  if (input.empty()) return;
  const Site& s = site(true);
  auto entry = s.served.begin();
  std::advance(entry, static_cast<unsigned char>(input[0]) % s.served.size());
  Bits encodeThis(input.substr(1));
  Bits lowerCase(input);
  const std::string url = std::string(kInternalOrigin) +
                          percentEncoded(entry->first, encodeThis, lowerCase) +
                          (input.size() % 2 == 0 ? "?" : "#") + std::string(input.substr(1));
  checkAnswer(s, url);
  const Response response = answerRequest(s.fixture.table(), url);
  if (entry->second) {
    FUZZ_CHECK(std::string(response.body.begin(), response.body.end()) == *entry->second, url);
  }
}

}  // namespace
}  // namespace korvandiste::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvandiste::fuzz;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const bool whole : {true, false}) {
    checkAnswer(site(whole), input);
    checkAnswer(site(whole), std::string(korvandiste::kInternalOrigin) + std::string(input));
  }
  checkPercentDecoding(input);
  checkEscapedKey(input);
  return 0;
}
