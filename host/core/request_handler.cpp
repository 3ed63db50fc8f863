/*
 * Builds one Response from a URL: pathOf reduces the URL to a path, resolveAsset looks it up in
 * the table, and answer wraps the result. A resolved asset becomes a 200 with its type and bytes;
 * any failure becomes a 500 plain-text message naming the unresolved path.
 */
#include "request_handler.h"

#include <variant>

#include "asset_resolver.h"

namespace korvandiste {

namespace {

std::string_view pathOf(std::string_view url) {
  // Cuts at whichever of '?' or '#' comes first; a URL of another origin yields an empty path,
  // passed on unchanged.
  url = url.substr(0, url.find_first_of("?#"));
  if (url.starts_with(kInternalOrigin)) return url.substr(kInternalOrigin.size());
  return {};
}

Response answer(int status, std::string contentType, std::vector<std::uint8_t> body) {
  // The field takes a copy of contentType before it is moved into the header, so both keep the
  // value.
  Response response{status, contentType, {}, std::move(body)};
  response.headers = {
      {"Access-Control-Allow-Origin", std::string(kInternalOrigin)},
      {"Content-Type", std::move(contentType)},
  };
  return response;
}

}  // namespace

Response answerRequest(AssetTable table, std::string_view url) {
  auto resolved = resolveAsset(table, pathOf(url));
  if (auto* asset = std::get_if<ResolvedAsset>(&resolved)) {
    return answer(200, std::move(asset->mimeType), std::move(asset->bytes));
  }
  const std::string text = "asset not found: " + std::get<std::string>(resolved);
  return answer(500, "text/plain", std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace korvandiste
