/*
 * Fills a table of function pointers with Win32 calls, through which the game reaches the clock,
 * waits, dialogs, files and input devices. Small adapters turn Win32 results into the plain values
 * the table's callers get. realPlatform keeps the constant table, while platform is a copy that
 * can be changed.
 */
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <mmsystem.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/platform.h"
#include "resources/resource_ids.h"
#include "win32/gamepad_win32.h"
#include "win32/keyboard_device_win32.h"
#include "win32/name_dialog.h"

namespace {

intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) {
  // Blocks until the dialog ends; the buffer travels as the creation parameter, so it must hold
  // NameLimit + 1 bytes.
  return DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_NAME_ENTRY), owner, NameDialogProc,
                         reinterpret_cast<LPARAM>(name));
}

// A device that lost its acquisition (the window went to the background) is acquired again.
KeyRead ReadKeyboard(uint8_t snapshot[256]) {
  const HRESULT result = ReadKeyboardDevice(snapshot);
  // Loss is told apart from other failures because acquiring again can cure it.
  if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) return KeyRead::Lost;
  return result == DI_OK ? KeyRead::Read : KeyRead::Failed;
}

bool AcquireKeyboard() { return SUCCEEDED(AcquireKeyboardDevice()); }

// Posted, not sent: the call returns at once and the window sees WM_CLOSE when its messages are
// next handled.
void PostClose(WindowHandle window) { PostMessageA(window, WM_CLOSE, 0, 0); }

uint32_t SystemMilliseconds() { return timeGetTime(); }

void SleepFor(uint32_t duration) { Sleep(duration); }

std::FILE* CreateNew(const char* path) {
  // _O_EXCL makes the open fail when the file exists, so nothing is overwritten.
  int descriptor = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "wb");
  // Once _fdopen succeeds the stream owns the descriptor and fclose closes both; only on failure
  // is it closed here.
  if (file == nullptr) _close(descriptor);
  return file;
}

std::FILE* OpenForReading(const char* path) { return std::fopen(path, "rb"); }

std::FILE* OpenForWriting(const char* path) { return std::fopen(path, "wb"); }

bool FlushToDevice(std::FILE* file) {
  // This reaches only data already handed to Windows, so the stream must be flushed with fflush
  // first.
  return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != 0;
}

bool Replace(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The wait's own timeout, taken from this moment, ends it no sooner than the frame is due,
// so no timer needs to be set for it and no wake-up comes early.
bool WaitForMessage(uint32_t duration) {
  return MsgWaitForMultipleObjectsEx(0, nullptr, duration, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT;
}

int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned type) {
  return MessageBoxA(owner, text, caption, type);
}

// The Win32 entries, set by name.
constexpr Platform Win32Entries() {
  // Value-initialised, so an entry not set below stays null.
  Platform entries{};
  entries.milliseconds = SystemMilliseconds;
  entries.sleepMilliseconds = SleepFor;
  entries.waitForMessage = WaitForMessage;
  entries.showNameDialog = ShowNameDialog;
  entries.showMessageBox = ShowMessageBox;
  entries.requestClose = PostClose;
  entries.openForReading = OpenForReading;
  entries.createNewFile = CreateNew;
  entries.openForWriting = OpenForWriting;
  entries.flushToDevice = FlushToDevice;
  entries.replaceFile = Replace;
  entries.openKeyboard = OpenKeyboardDevice;
  entries.readKeyboard = ReadKeyboard;
  entries.acquireKeyboard = AcquireKeyboard;
  entries.closeKeyboard = CloseKeyboardDevice;
  entries.readGamepad = ReadXInputGamepad;
  return entries;
}

}  // namespace

const Platform realPlatform = Win32Entries();
// Objects in one file are initialised in order, so realPlatform must stay above this copy.
Platform platform = realPlatform;
