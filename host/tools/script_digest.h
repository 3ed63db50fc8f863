#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace korvandiste::tools {

// The SHA-256 of the bytes, Base64-encoded, in content-policy source form: 'sha256-<Base64>'.
std::string scriptDigestSource(std::span<const std::uint8_t> bytes);

}  // namespace korvandiste::tools
