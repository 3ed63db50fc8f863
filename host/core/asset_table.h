// The front end embedded in the executable: a read-only table of Brotli-compressed files,
// the digests of its scripts and the raw window icon. The table's contents are generated at
// build time from the front end's build output (see host/tools/embed_assets.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace korvandiste {

// The application's internal origin: scheme "korvandiste", host "app". It must never change,
// because the front end's stored values belong to it.
inline constexpr std::string_view kInternalOrigin = "korvandiste://app";

// One embedded file: its key is "/" followed by its path relative to the build output
// directory ("/index.html", "/assets/index-….js"); its data is one Brotli stream. servedSize
// is the file's decoded length, recorded by the generator so that the decoder can write the
// whole file into one buffer of the right size (0: unknown).
struct AssetEntry {
  std::string_view key;
  std::span<const std::uint8_t> data;
  std::size_t servedSize = 0;
};

// Entries sorted by key (byte-wise), looked up by exact match.
using AssetTable = std::span<const AssetEntry>;

// Generated: every file of the front end's build output.
AssetTable embeddedAssets();

// Generated: the SHA-256 of each served script under /assets/, in policy-source form
// ("'sha256-<Base64>'"), ordered by the script's key.
std::span<const std::string_view> scriptDigests();

// Generated: the 32 × 32 window icon as raw RGBA, 8 bits a channel, 4096 bytes, no header.
std::span<const std::uint8_t> windowIconRgba();

inline constexpr int kWindowIconSize = 32;

}  // namespace korvandiste
