#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvandiste {

// The media type to serve bytes under a request path: a recognised content signature first
// (unless the path ends in ".svg"), then the path's extension, compared case-sensitively;
// anything unknown is "text/html".
std::string mimeTypeFor(std::span<const std::uint8_t> bytes, std::string_view path);

}  // namespace korvandiste
