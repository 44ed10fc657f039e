// The platform of a host without Win32: no window, no dialog, no keyboard device and no gamepad.
#include <time.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/posix_files.h"

namespace {

// Zero is the NOT SAVE answer, so the name buffer is left unwritten.
intptr_t AnswerNotSave(InstanceHandle, WindowHandle, char*) { return 0; }

void IgnoreClose(WindowHandle) {}

// Widened to 64 bits before the multiplication, so only the final cast drops high bits: 3 s and
// 250000000 ns give 3250. The result wraps at 2^32; unsigned subtraction of two readings still
// gives the time between them.
uint32_t MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void SleepFor(uint32_t duration) {
  // 1500 ms becomes 1 s and 500000000 ns; the remainder keeps the nanoseconds below one second, as
  // nanosleep requires.
  timespec request{static_cast<time_t>(duration / 1000u), static_cast<long>(duration % 1000u) * 1000000L};
  // A signal ends nanosleep early and leaves the time still to sleep in request, so the loop
  // sleeps only the rest.
  while (nanosleep(&request, &request) != 0) {
  }
}

bool NoGamepad(GamepadState* state) {
  *state = GamepadState{};
  return false;
}

bool SleepWithoutMessages(uint32_t duration) {
  SleepFor(duration);
  return false;
}

int PrintBox(WindowHandle, const char* text, const char* caption, unsigned) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  return 1;  // OK
}

constexpr int32_t E_NOTIMPL = static_cast<int32_t>(0x80004001u);

// No device: replays and tests feed the keyboard its snapshots.
int32_t NoKeyboard(InstanceHandle, WindowHandle) { return E_NOTIMPL; }

KeyRead ReadNoKeyboard(uint8_t[256]) { return KeyRead::Failed; }

bool AcquireNoKeyboard() { return false; }

void CloseNoKeyboard() {}

// The host's entries, set by name.
constexpr Platform HostEntries() {
  // Value-initialised, so an entry not set below would be a null pointer.
  Platform entries{};
  entries.milliseconds = MonotonicMilliseconds;
  entries.sleepMilliseconds = SleepFor;
  entries.waitForMessage = SleepWithoutMessages;
  entries.showNameDialog = AnswerNotSave;
  entries.showMessageBox = PrintBox;
  entries.requestClose = IgnoreClose;
  entries.openForReading = PosixOpenForReading;
  entries.createNewFile = PosixCreateNew;
  entries.openForWriting = PosixOpenForWriting;
  entries.flushToDevice = PosixFlushToDevice;
  entries.replaceFile = PosixReplace;
  entries.openKeyboard = NoKeyboard;
  entries.readKeyboard = ReadNoKeyboard;
  entries.acquireKeyboard = AcquireNoKeyboard;
  entries.closeKeyboard = CloseNoKeyboard;
  entries.readGamepad = NoGamepad;
  return entries;
}

}  // namespace

// Must stay above platform, which copies it: definitions in one file are initialised in order.
const Platform realPlatform = HostEntries();
Platform platform = realPlatform;
