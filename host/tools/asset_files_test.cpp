/*
 * Tests asset collection and icon reading against real files in a scratch directory made for each
 * test. They check key order, byte contents, empty files, and the errors for missing or wrongly
 * sized input.
 */
#include "asset_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace korvandiste::tools {
namespace {

namespace fs = std::filesystem;

class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    // The folder name joins the run's random seed and the current test's name, so each test in a
    // run gets its own folder.
    path_ =
        fs::temp_directory_path() /
        ("korvandiste-embed-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes anything left by an earlier run with the same seed and test name before the folder
    // is created.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TemporaryDirectory() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

  // Creates the parent folders first, so nested relative paths such as assets/files/x work. Binary
  // mode keeps every byte.
  void write(const fs::path& relative, std::string_view content) const {
    fs::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary) << content;
  }

 private:
  fs::path path_;
};

TEST(CollectAssetFiles, KeysEveryFileRecursivelyInByteOrder) {
  const TemporaryDirectory dist;
  dist.write("index.html", "<div id=\"root\"></div>\n");
  dist.write("assets/index-DRE0Z-9p.js", "js");
  // The explicit length of 6 keeps the embedded NUL, which a plain literal would cut off.
  dist.write("assets/files/inter-latin.woff2", std::string("wOF2\0\x01", 6));
  // A zero-length file must still get a key, with empty bytes.
  dist.write("Zeta.txt", "");
  dist.write("a b.txt", "spaced");
  // A folder with no files must add no key.
  fs::create_directories(dist.path() / "empty-folder");

  const auto files = collectAssetFiles(dist.path());
  std::vector<std::string> keys;
  for (const auto& file : files) keys.push_back(file.key);
  // Byte order: 'Z' (0x5A) comes before 'a', and in "/a b.txt" the space (0x20) comes before the
  // 's' of "/assets".
  EXPECT_EQ(keys,
            (std::vector<std::string>{"/Zeta.txt", "/a b.txt", "/assets/files/inter-latin.woff2",
                                      "/assets/index-DRE0Z-9p.js", "/index.html"}));
  EXPECT_EQ(files[2].bytes, (std::vector<std::uint8_t>{'w', 'O', 'F', '2', 0, 1}));
  EXPECT_TRUE(files[0].bytes.empty());
  // source keeps the full path on disk, while key keeps only the relative form.
  EXPECT_EQ(files[4].source, dist.path() / "index.html");
}

TEST(CollectAssetFiles, FailsWithoutTheDirectory) {
  const TemporaryDirectory dist;
  EXPECT_THROW(collectAssetFiles(dist.path() / "missing"), std::runtime_error);
  dist.write("file", "x");
  EXPECT_THROW(collectAssetFiles(dist.path() / "file"), std::runtime_error);
}

TEST(ReadWindowIcon, AcceptsOnlyTheExactSize) {
  const TemporaryDirectory icons;
  struct Case {
    std::string_view name;
    std::size_t size;
    bool accepted;
  };
  // 4096 is 32 × 32 × 4. The cases check one byte short, one byte long and empty.
  for (const Case& c : {Case{"exact", 4096, true}, Case{"short", 4095, false},
                        Case{"long", 4097, false}, Case{"empty", 0, false}}) {
    icons.write(c.name, std::string(c.size, '\x7F'));
    if (c.accepted) {
      EXPECT_EQ(readWindowIcon(icons.path() / c.name, 4096).size(), 4096u) << c.name;
    } else {
      EXPECT_THROW(readWindowIcon(icons.path() / c.name, 4096), std::runtime_error) << c.name;
    }
  }
  EXPECT_THROW(readWindowIcon(icons.path() / "missing", 4096), std::runtime_error);
  // A directory fails the regular-file check before any read is tried.
  EXPECT_THROW(readWindowIcon(icons.path(), 4096), std::runtime_error);  // a directory
}

}  // namespace
}  // namespace korvandiste::tools
