/*
 * Opens, creates, syncs and replaces files through C streams, dropping to POSIX descriptors for
 * exclusive creation and fsync.
 */
#include "platform/posix_files.h"

#include <fcntl.h>
#include <unistd.h>

std::FILE* PosixOpenForReading(const char* path) { return std::fopen(path, "rb"); }

std::FILE* PosixCreateNew(const char* path) {
  // O_EXCL makes the check and the creation one step, so an existing file is never truncated.
  const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) close(descriptor);
  return file;
}

std::FILE* PosixOpenForWriting(const char* path) { return std::fopen(path, "wb"); }

bool PosixFlushToDevice(std::FILE* file) { return fsync(fileno(file)) == 0; }

bool PosixReplace(const char* from, const char* to) { return std::rename(from, to) == 0; }
