#include "sdl/sdl_system.h"

#include <SDL.h>

#include "platform/posix_files.h"
#include "sdl/record_files.h"

namespace {

// The seam's entries are plain functions: they reach the one backend that filled them
// through this, set while its SdlSystem lives.
SdlSystemHost* activeHost = nullptr;

uint32_t Milliseconds() { return SDL_GetTicks(); }

void Sleep(uint32_t duration) { SDL_Delay(duration); }

bool WaitForMessage(uint32_t duration) { return activeHost->WaitForEvent(duration); }

intptr_t ShowNameDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) { return activeHost->AskName(name); }

int ShowMessageBox(WindowHandle, const char* text, const char* caption, unsigned) {
  activeHost->ShowMessage(text, caption);
  return 1;  // OK
}

void RequestClose(WindowHandle) { activeHost->RequestClose(); }

// The window's key events are the device: it needs no opening or acquiring.
int32_t OpenKeys(InstanceHandle, WindowHandle) { return 0; }

KeyRead ReadKeys(uint8_t snapshot[256]) { return activeHost->ReadKeys(snapshot); }

bool AcquireKeys() { return true; }

void CloseKeys() {}

bool ReadGamepad(GamepadState* state) { return activeHost->ReadGamepad(state); }

constexpr Platform SdlEntries() {
  Platform entries{};
  entries.milliseconds = Milliseconds;
  entries.sleepMilliseconds = Sleep;
  entries.waitForMessage = WaitForMessage;
  entries.showNameDialog = ShowNameDialog;
  entries.showMessageBox = ShowMessageBox;
  entries.requestClose = RequestClose;
  entries.openForReading = OpenRegularFileForReading;
  entries.createNewFile = PosixCreateNew;
  entries.openForWriting = PosixOpenForWriting;
  entries.flushToDevice = PosixFlushToDevice;
  entries.replaceFile = ReplaceDurably;
  entries.openKeyboard = OpenKeys;
  entries.readKeyboard = ReadKeys;
  entries.acquireKeyboard = AcquireKeys;
  entries.closeKeyboard = CloseKeys;
  entries.readGamepad = ReadGamepad;
  return entries;
}

}  // namespace

SdlSystem::SdlSystem(SdlSystemHost& host) {
  activeHost = &host;
  platform = SdlEntries();
}

SdlSystem::~SdlSystem() { activeHost = nullptr; }

void SdlSystem::ReportWatchFailure(const std::string& why) {
  if (activeHost != nullptr) activeHost->WatchFailed(why);
}
