#include "storage_directories.h"

#include <glib.h>

#include <cerrno>

namespace korvandiste::platform {

std::optional<DirectoryFailure> makePrivateDirectory(const std::string& path) {
  if (g_mkdir_with_parents(path.c_str(), 0700) == 0) return std::nullopt;
  const int error = errno;
  return DirectoryFailure{path, g_strerror(error)};
}

std::string dataDirectoryNotice(const DirectoryFailure& failure) {
  return "Korvandiste: cannot create the data directory " + failure.path + " (" + failure.reason +
         "); favourites and history will not be kept this session";
}

std::string cacheDirectoryNotice(const DirectoryFailure& failure) {
  return "Korvandiste: cannot create the cache directory " + failure.path + " (" + failure.reason +
         "); downloaded type faces will not be cached this session";
}

}  // namespace korvandiste::platform
