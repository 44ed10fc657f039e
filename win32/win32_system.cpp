/*
 * Carries out the System interface with Win32 and C runtime calls, and passes keyboard and gamepad
 * work to the two device members it holds. Those members keep their state between calls, so the
 * keyboard must be opened before it can be read or acquired.
 */
#include "win32/win32_system.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <mmsystem.h>
#include <sys/stat.h>

#include <cstdio>

#include "resources/resource_ids.h"
#include "win32/name_dialog.h"

// The count wraps to 0 after about 49.7 days, so times are best compared by unsigned subtraction.
uint32_t Win32System::Milliseconds() { return timeGetTime(); }

void Win32System::Sleep(uint32_t duration) { ::Sleep(duration); }

// The wait's own timeout, taken from this moment, ends it no sooner than the frame is due,
// so no timer needs to be set for it and no wake-up comes early.
bool Win32System::WaitForMessage(uint32_t duration) {
  // MWMO_INPUTAVAILABLE also ends the wait for input already seen but still in the queue; without
  // it such a message could sit there for the whole duration. False means the time ran out.
  return MsgWaitForMultipleObjectsEx(0, nullptr, duration, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT;
}

intptr_t Win32System::ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) {
  return DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_NAME_ENTRY), owner, NameDialogProc,
                         reinterpret_cast<LPARAM>(name));
}

int Win32System::ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned type) {
  return MessageBoxA(owner, text, caption, type);
}

void Win32System::RequestClose(WindowHandle window) { PostMessageA(window, WM_CLOSE, 0, 0); }

std::FILE* Win32System::OpenForReading(const char* path) { return std::fopen(path, "rb"); }

std::FILE* Win32System::CreateNewFile(const char* path) {
  int descriptor = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  // The text mode of the stream must match the descriptor: write only and binary, so no line ends
  // are translated.
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) _close(descriptor);
  return file;
}

std::FILE* Win32System::OpenForWriting(const char* path) { return std::fopen(path, "wb"); }

bool Win32System::FlushToDevice(std::FILE* file) {
  return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != 0;
}

bool Win32System::ReplaceWhole(const char* from, const char* to) {
  // An existing target is replaced, and write-through holds the return until the move is on the
  // disk. Without MOVEFILE_COPY_ALLOWED a move to another volume fails.
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

int32_t Win32System::OpenKeyboard(InstanceHandle instance, WindowHandle window) {
  return OpenKeyboardDevice(keyboardDevice, instance, window);
}

// A device that lost its acquisition (the window went to the background) is acquired again.
KeyRead Win32System::ReadKeyboard(uint8_t snapshot[256]) {
  const HRESULT result = ReadKeyboardDevice(keyboardDevice, snapshot);
  if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) return KeyRead::Lost;
  return result == DI_OK ? KeyRead::Read : KeyRead::Failed;
}

// SUCCEEDED also accepts S_FALSE, which Acquire gives when the device is already acquired.
bool Win32System::AcquireKeyboard() { return SUCCEEDED(AcquireKeyboardDevice(keyboardDevice)); }

void Win32System::CloseKeyboard() { CloseKeyboardDevice(keyboardDevice); }

bool Win32System::ReadGamepad(GamepadState* state) { return gamepad.Read(state); }
