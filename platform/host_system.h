#ifndef QK_PLATFORM_HOST_SYSTEM_H
#define QK_PLATFORM_HOST_SYSTEM_H

#include "platform/system.h"

// The system of a host without Win32: the monotonic clock, POSIX files, and no window, no
// dialog (it answers NOT SAVE), no keyboard device and no gamepad. Message boxes go to
// standard error.
class HostSystem : public System {
 public:
  uint32_t Milliseconds() override;
  void Sleep(uint32_t duration) override;
  bool WaitForMessage(uint32_t duration) override;
  intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) override;
  int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned type) override;
  void RequestClose(WindowHandle window) override;
  std::FILE* OpenForReading(const char* path) override;
  std::FILE* CreateNewFile(const char* path) override;
  std::FILE* OpenForWriting(const char* path) override;
  bool FlushToDevice(std::FILE* file) override;
  bool ReplaceWhole(const char* from, const char* to) override;
  int32_t OpenKeyboard(InstanceHandle instance, WindowHandle window) override;
  KeyRead ReadKeyboard(uint8_t snapshot[256]) override;
  bool AcquireKeyboard() override;
  void CloseKeyboard() override;
  bool ReadGamepad(GamepadState* state) override;
};

#endif
