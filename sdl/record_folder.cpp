/*
 * Picks the record folder, makes it, and turns relative paths into absolute ones. AbsolutePath has
 * to run before the working directory changes, or a relative path would name another file.
 */
#include "sdl/record_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

bool IsFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string RecordFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quorlenix-kavo";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/quorlenix-kavo";
  return std::string();
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  // The search starts at 1 to skip a leading slash: /a/b makes /a, then, with no slash left, the
  // whole path.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    // EEXIST is also the answer for a plain file, so IsFolder decides at the end.
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return IsFolder(path);
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char here[PATH_MAX];
  if (getcwd(here, sizeof here) == nullptr) return path;
  return std::string(here) + "/" + path;
}
