#ifndef QK_SDL_SDL_SYSTEM_H
#define QK_SDL_SDL_SYSTEM_H

#include <cstdint>
#include <string>

#include "platform/platform.h"

// What the native program's backend answers for the game: everything the engine's seam asks
// of the system goes through here.
class SdlSystemHost {
 public:
  virtual intptr_t AskName(char name[NameLimit + 1]) = 0;
  virtual void ShowMessage(const char* text, const char* caption) = 0;
  virtual void RequestClose() = 0;
  virtual KeyRead ReadKeys(uint8_t snapshot[256]) = 0;
  virtual bool ReadGamepad(GamepadState* state) = 0;
  virtual bool WaitForEvent(uint32_t duration) = 0;
  virtual void WatchFailed(const std::string& why) = 0;

 protected:
  ~SdlSystemHost() = default;
};

// The engine's seam filled with the backend's answers while one lives, and put back as it
// was after. The record file's entries work in the current folder, which the program makes
// its record folder.
class SdlSystem {
 public:
  explicit SdlSystem(SdlSystemHost& host);
  ~SdlSystem();
  SdlSystem(const SdlSystem&) = delete;
  SdlSystem& operator=(const SdlSystem&) = delete;

  // For a watched recording's failure, which the session reports through a plain function.
  static void ReportWatchFailure(const std::string& why);

 private:
  ScopedPlatform saved;
};

#endif
