#ifndef QK_WIN32_WIN32_SYSTEM_H
#define QK_WIN32_WIN32_SYSTEM_H

#include <windows.h>

#include "platform/system.h"
#include "win32/gamepad_win32.h"
#include "win32/keyboard_device_win32.h"

// The Windows system: timeGetTime and Sleep, the name dialog of the program's resources,
// MessageBoxA, the record file through the C runtime and MoveFileEx, the DirectInput
// keyboard and the XInput gamepad, each device held here.
class Win32System final : public System {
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

  // The program's one keyboard device, and the gamepad's XInput.
  KeyboardDeviceObjects keyboardDevice = {nullptr, nullptr};
  XInputGamepad gamepad;
};

#endif
