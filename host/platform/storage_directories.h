// The folders the web view keeps its data and cache in, made before the web view needs them,
// and the one-line notices for when they cannot be made.
#pragma once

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

// The notice for a data directory that cannot be made: the reader then runs on storage that
// lasts only as long as the process.
std::string dataDirectoryNotice(const DirectoryFailure& failure);

// The notice for a cache directory that cannot be made: the stored values are kept, only
// downloaded resources are not cached.
std::string cacheDirectoryNotice(const DirectoryFailure& failure);

}  // namespace korvandiste::platform
