// The folders the web view keeps its data and cache in, made before the web view needs them,
// and the one-line notices for when they cannot be made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvandiste::platform {

struct DirectoryFailure {
  std::string path;
  std::string reason;  // the system's description of the error
};

// Makes the directory and any missing parents; what it creates is private to the user (mode
// 0700). An existing directory is left as it is. Returns why it failed, if it did.
std::optional<DirectoryFailure> makePrivateDirectory(const std::string& path);

// The bytes an ordinary process may still write on the file system that holds path; nothing
// when that cannot be told.
std::optional<std::uint64_t> availableBytes(const std::string& path);

// The room the web view's store needs to be opened at all: SQLite adds a 32 KiB shared-memory
// file and a write-ahead log beside the database. On a disk without it, WebKitGTK 2.50 reads
// the store as empty and was seen to delete it when the app quit.
constexpr std::uint64_t kStoreRoomBytes = 1u << 20;

// The notice for a data directory without that room: the reader then runs on storage that
// lasts only as long as the process, and leaves the store on disk untouched.
std::string noRoomNotice(const std::string& path, std::uint64_t available);

// The notice for a data directory that cannot be made: the reader then runs on storage that
// lasts only as long as the process.
std::string dataDirectoryNotice(const DirectoryFailure& failure);

// The notice for a cache directory that cannot be made: the stored values are kept, only
// downloaded resources are not cached.
std::string cacheDirectoryNotice(const DirectoryFailure& failure);

}  // namespace korvandiste::platform
