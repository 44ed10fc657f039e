#ifndef QK_SDL_SDL_SYSTEM_H
#define QK_SDL_SDL_SYSTEM_H

#include <cstdint>

#include "platform/system.h"

// What only the native program's backend can answer for the game: its window's dialogs and
// events, and the keys and gamepads it follows.
class SdlSystemHost {
 public:
  virtual intptr_t AskName(char name[NameLimit + 1]) = 0;
  virtual void ShowMessage(const char* text, const char* caption) = 0;
  virtual void RequestClose() = 0;
  virtual KeyRead ReadKeys(uint8_t snapshot[256]) = 0;
  virtual bool ReadGamepad(GamepadState* state) = 0;
  virtual bool WaitForEvent(uint32_t duration) = 0;

 protected:
  ~SdlSystemHost() = default;
};

// The native program's system: SDL's clock, the backend's window for the dialogs, events and
// input, and the record file in the current folder, which the program makes its record folder.
class SdlSystem final : public System {
 public:
  explicit SdlSystem(SdlSystemHost& host) : host(host) {}

  uint32_t Milliseconds() override;
  void Sleep(uint32_t duration) override;
  bool WaitForMessage(uint32_t duration) override { return host.WaitForEvent(duration); }
  intptr_t ShowNameDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) override {
    return host.AskName(name);
  }
  int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned type) override;
  void RequestClose(WindowHandle) override { host.RequestClose(); }
  std::FILE* OpenForReading(const char* path) override;
  std::FILE* CreateNewFile(const char* path) override;
  std::FILE* OpenForWriting(const char* path) override;
  bool FlushToDevice(std::FILE* file) override;
  bool ReplaceWhole(const char* from, const char* to) override;
  // The window's key events are the device: it needs no opening, acquiring or closing.
  int32_t OpenKeyboard(InstanceHandle, WindowHandle) override { return 0; }
  KeyRead ReadKeyboard(uint8_t snapshot[256]) override { return host.ReadKeys(snapshot); }
  bool AcquireKeyboard() override { return true; }
  void CloseKeyboard() override {}
  bool ReadGamepad(GamepadState* state) override { return host.ReadGamepad(state); }

 private:
  SdlSystemHost& host;
};

#endif
