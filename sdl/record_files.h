#ifndef QK_SDL_RECORD_FILES_H
#define QK_SDL_RECORD_FILES_H

#include <cstdio>

// The record file's entries of the native program, which works in its record folder. They
// answer odd files as the Windows program's system does: a folder in the record's place
// cannot be opened for reading, and a read-only record is not replaced.
std::FILE* OpenRegularFileForReading(const char* path);
// The rename, then the folder that holds both names synced, so that the new name survives
// a power loss as the file's bytes do; false when either fails.
bool ReplaceDurably(const char* from, const char* to);

#endif
