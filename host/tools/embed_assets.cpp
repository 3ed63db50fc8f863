// Build-time tool: compresses every file of the front end's build output into a C++ source
// that defines the embedded asset table, the script digests and the raw window icon.
//
//   korvandiste_embed_assets <dist-dir> <icon.rgba> <output.cpp> [<depfile>]
//
// The depfile lists every file read, so the build regenerates the source when any changes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "asset_files.h"
#include "brotli_encode.h"
#include "embedded_source.h"
#include "script_digest.h"

namespace fs = std::filesystem;
using namespace korvandiste::tools;

namespace {

constexpr std::size_t kIconBytes = 32 * 32 * 4;

bool isScriptKey(const std::string& key) {
  return key.starts_with("/assets/") && key.ends_with(".js");
}

// A path as make reads it in a dependency list.
std::string makeEscaped(const std::string& path) {
  std::string out;
  for (const char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

void writeAtomically(const fs::path& file, const std::string& text) {
  const fs::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  fs::rename(temporary, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s <dist-dir> <icon.rgba> <output.cpp> [<depfile>]\n",
                 argc > 0 ? argv[0] : "korvandiste_embed_assets");
    return 2;
  }
  const fs::path distDir = argv[1];
  const fs::path iconFile = argv[2];
  const fs::path outputFile = argv[3];
  try {
    const std::vector<AssetFile> files = collectAssetFiles(distDir);
    const std::vector<std::uint8_t> icon = readWindowIcon(iconFile, kIconBytes);

    std::vector<CompressedAsset> assets;
    std::vector<std::string> digests;
    for (const AssetFile& file : files) {
      assets.push_back({file.key, brotliCompress(file.bytes), file.bytes.size()});
      if (isScriptKey(file.key)) digests.push_back(scriptDigestSource(file.bytes));
      std::printf("embed %s: %zu -> %zu bytes\n", file.key.c_str(), file.bytes.size(),
                  assets.back().stream.size());
    }
    writeAtomically(outputFile, renderEmbeddedSource(assets, digests, icon));

    if (argc == 5) {
      std::string depfile = makeEscaped(fs::absolute(outputFile).string()) + ":";
      for (const AssetFile& file : files) {
        depfile += " \\\n  " + makeEscaped(fs::absolute(file.source).string());
      }
      depfile += " \\\n  " + makeEscaped(fs::absolute(iconFile).string()) + "\n";
      writeAtomically(argv[4], depfile);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "korvandiste_embed_assets: %s\n", error.what());
    return 1;
  }
  return 0;
}
