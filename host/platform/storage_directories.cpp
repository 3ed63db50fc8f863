/*
 * Thin wrappers over GLib and statvfs that report failure as values instead of errors, and the
 * fixed notice texts shown when storage cannot be used.
 */
#include "storage_directories.h"

#include <glib.h>
#include <sys/statvfs.h>

#include <cerrno>

namespace korvandiste::platform {

std::optional<DirectoryFailure> makePrivateDirectory(const std::string& path) {
  // Also returns 0 for an existing directory; the mode applies only to what it creates.
  if (g_mkdir_with_parents(path.c_str(), 0700) == 0) return std::nullopt;
  // errno is read at once, before another call can change it.
  const int error = errno;
  return DirectoryFailure{path, g_strerror(error)};
}

std::optional<std::uint64_t> availableBytes(const std::string& path) {
  struct statvfs info {};
  if (::statvfs(path.c_str(), &info) != 0) return std::nullopt;
  // f_bavail counts blocks free to unprivileged processes, in units of f_frsize, multiplied in 64
  // bits: 1000 blocks of 4096 give 4096000.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::string noRoomNotice(const std::string& path, std::uint64_t available) {
  return "Korvandiste: no room left for the data directory " + path + " (" +
         std::to_string(available) +
         " bytes free); favourites and history will not be kept this session";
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
