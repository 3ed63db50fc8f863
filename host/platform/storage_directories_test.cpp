/*
 * Checks makePrivateDirectory and availableBytes against the real file system, and the notice
 * texts word for word. Each fixture test works in its own directory under the temporary directory,
 * named by process ID and test name, cleared before the test and removed after it, so tests and
 * parallel runs do not see each other's files.
 */
#include "storage_directories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace korvandiste::platform {
namespace {

namespace fs = std::filesystem;

class MakePrivateDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("korvandiste-dirs-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run that stopped before TearDown.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  static mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Keeps the permission bits together with the setuid, setgid and sticky bits, dropping the
    // file-type bits.
    return info.st_mode & 07777;
  }

  fs::path root_;
};

TEST_F(MakePrivateDirectoryTest, CreatesMissingParentsPrivateToTheUser) {
  const fs::path dir = root_ / "data" / "com.korvandiste.desktop";
  EXPECT_EQ(makePrivateDirectory(dir.string()), std::nullopt);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(modeOf(dir), 0700u);
  // The parent created on the way gets the same private mode.
  EXPECT_EQ(modeOf(root_ / "data"), 0700u);
}

TEST_F(MakePrivateDirectoryTest, LeavesAnExistingDirectoryAndItsContentsAlone) {
  const fs::path dir = root_ / "kept";
  fs::create_directory(dir);
  // 0750 differs from 0700, so the later check shows the mode was left as it was rather than
  // reset.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  std::ofstream(dir / "store") << "values";
  EXPECT_EQ(makePrivateDirectory(dir.string()), std::nullopt);
  EXPECT_EQ(modeOf(dir), 0750u);
  EXPECT_TRUE(fs::exists(dir / "store"));
}

TEST_F(MakePrivateDirectoryTest, ReportsThePathAndTheSystemsReasonWhenAFileIsInTheWay) {
  // A file where a parent directory belongs, and a file where the directory itself belongs.
  std::ofstream(root_ / "file") << "not a directory";
  // Both paths, the file as a parent and the file as the target itself, must give the same reason
  // and name the path as asked.
  for (const fs::path& dir : {root_ / "file" / "com.korvandiste.desktop", root_ / "file"}) {
    const auto failure = makePrivateDirectory(dir.string());
    ASSERT_TRUE(failure.has_value()) << dir;
    EXPECT_EQ(failure->path, dir.string());
    EXPECT_EQ(failure->reason, "Not a directory");
  }
}

TEST(AvailableBytesTest, TellsTheRoomOfAnExistingPathAndNothingForAMissingOne) {
  const auto room = availableBytes(fs::temp_directory_path().string());
  ASSERT_TRUE(room.has_value());
  EXPECT_GT(*room, 0u);
  // statvfs fails on a missing path, which gives nothing rather than zero.
  EXPECT_EQ(availableBytes("/nonexistent/korvandiste/data"), std::nullopt);
}

TEST(DirectoryNoticeTest, NamesTheDirectoryTheReasonAndWhatTheUserLoses) {
  const DirectoryFailure failure{"/home/u/.local/share/com.korvandiste.desktop",
                                 "Permission denied"};
  EXPECT_EQ(dataDirectoryNotice(failure),
            "Korvandiste: cannot create the data directory "
            "/home/u/.local/share/com.korvandiste.desktop (Permission denied); favourites and "
            "history will not be kept this session");
  EXPECT_EQ(cacheDirectoryNotice(failure),
            "Korvandiste: cannot create the cache directory "
            "/home/u/.local/share/com.korvandiste.desktop (Permission denied); downloaded type "
            "faces will not be cached this session");
  // The byte count appears as a plain decimal number.
  EXPECT_EQ(noRoomNotice(failure.path, 4096),
            "Korvandiste: no room left for the data directory "
            "/home/u/.local/share/com.korvandiste.desktop (4096 bytes free); favourites and "
            "history will not be kept this session");
}

}  // namespace
}  // namespace korvandiste::platform
