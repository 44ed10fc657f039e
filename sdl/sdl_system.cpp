/*
 * Answers the game's system calls by passing them on: time and sleeping to SDL, message boxes to
 * the host window, and file work to the platform and record file helpers.
 */
#include "sdl/sdl_system.h"

#include <SDL.h>

#include "platform/posix_files.h"
#include "sdl/record_files.h"

uint32_t SdlSystem::Milliseconds() { return SDL_GetTicks(); }

void SdlSystem::Sleep(uint32_t duration) { SDL_Delay(duration); }

// The owner and the type are ignored, so the answer is the same for every box.
int SdlSystem::ShowMessageBox(WindowHandle, const char* text, const char* caption, unsigned) {
  host.ShowMessage(text, caption);
  return 1;  // OK, the one button the game's boxes have
}

std::FILE* SdlSystem::OpenForReading(const char* path) { return OpenRegularFileForReading(path); }

std::FILE* SdlSystem::CreateNewFile(const char* path) { return PosixCreateNew(path); }

std::FILE* SdlSystem::OpenForWriting(const char* path) { return PosixOpenForWriting(path); }

bool SdlSystem::FlushToDevice(std::FILE* file) { return PosixFlushToDevice(file); }

bool SdlSystem::ReplaceWhole(const char* from, const char* to) { return ReplaceDurably(from, to); }
