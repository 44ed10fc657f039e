#include "sdl/record_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

std::string FolderOf(const char* path) {
  const std::string whole(path);
  const size_t slash = whole.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : whole.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return false;
  const bool synced = fsync(descriptor) == 0;
  close(descriptor);
  return synced;
}

}  // namespace

std::FILE* OpenRegularFileForReading(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return nullptr;
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

bool ReplaceDurably(const char* from, const char* to) {
  struct stat status {};
  // The owner's write bit stands for the Windows file's read-only attribute; root could
  // write anyway, which is why the bit is read rather than access() asked.
  if (lstat(to, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0) return false;
  if (std::rename(from, to) != 0) return false;
  return SyncFolder(FolderOf(to));
}
