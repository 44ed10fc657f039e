#ifndef QK_PLATFORM_POSIX_FILES_H
#define QK_PLATFORM_POSIX_FILES_H

#include <cstdio>

// The record file's entries on a system with POSIX files: the host's, and the page's,
// whose files live in the module's memory.
std::FILE* PosixOpenForReading(const char* path);
std::FILE* PosixCreateNew(const char* path);
std::FILE* PosixOpenForWriting(const char* path);
bool PosixFlushToDevice(std::FILE* file);
bool PosixReplace(const char* from, const char* to);

#endif
