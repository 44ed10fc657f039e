/*
 * Answers the system calls with the POSIX clock, sleep and file helpers, and with fixed replies
 * where there is no window or input device. It keeps no state between calls.
 */
#include "platform/host_system.h"

#include <time.h>

#include <cstdio>

#include "platform/posix_files.h"

namespace {
constexpr int32_t E_NOTIMPL = static_cast<int32_t>(0x80004001u);
}  // namespace

uint32_t HostSystem::Milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The cut to 32 bits wraps after about 49.7 days; unsigned subtraction still gives the right
  // time between two readings across one wrap.
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void HostSystem::Sleep(uint32_t duration) {
  timespec request{static_cast<time_t>(duration / 1000u), static_cast<long>(duration % 1000u) * 1000000L};
  // A signal can end nanosleep early; it then writes the time left into request, so the loop
  // sleeps only the rest.
  while (nanosleep(&request, &request) != 0) {
  }
}

bool HostSystem::WaitForMessage(uint32_t duration) {
  Sleep(duration);
  return false;
}

intptr_t HostSystem::ShowNameDialog(InstanceHandle, WindowHandle, char*) { return 0; }

int HostSystem::ShowMessageBox(WindowHandle, const char* text, const char* caption, unsigned) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  return 1;  // OK
}

void HostSystem::RequestClose(WindowHandle) {}

std::FILE* HostSystem::OpenForReading(const char* path) { return PosixOpenForReading(path); }

std::FILE* HostSystem::CreateNewFile(const char* path) { return PosixCreateNew(path); }

std::FILE* HostSystem::OpenForWriting(const char* path) { return PosixOpenForWriting(path); }

bool HostSystem::FlushToDevice(std::FILE* file) { return PosixFlushToDevice(file); }

bool HostSystem::ReplaceWhole(const char* from, const char* to) { return PosixReplace(from, to); }

// No device: replays and tests feed the keyboard its snapshots.
int32_t HostSystem::OpenKeyboard(InstanceHandle, WindowHandle) { return E_NOTIMPL; }

// Failed, not Lost, so a caller that reacquires on Lost stops at the first read.
KeyRead HostSystem::ReadKeyboard(uint8_t[256]) { return KeyRead::Failed; }

bool HostSystem::AcquireKeyboard() { return false; }

void HostSystem::CloseKeyboard() {}

bool HostSystem::ReadGamepad(GamepadState* state) {
  *state = GamepadState{};
  return false;
}
