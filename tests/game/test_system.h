/*
 * Gives tests a System that does real platform work except where a test has put in its own
 * function. Each virtual call looks at its matching function pointer and goes there if it is set,
 * otherwise to the build's own system, chosen by platform at compile time. The pointers are read
 * at the moment of the call, so a test may set or clear one between two calls. Assigning a fresh
 * TestSystem clears them all.
 */
#ifndef QK_TESTS_GAME_TEST_SYSTEM_H
#define QK_TESTS_GAME_TEST_SYSTEM_H

#include <cstdint>
#include <cstdio>

#include "platform/system.h"
#ifdef _WIN32
#include "win32/win32_system.h"
using BuildSystem = Win32System;
#else
#include "platform/host_system.h"
using BuildSystem = HostSystem;
#endif

// The build's real system, with entries a test replaces one by one by plain functions; an
// entry left null is the real system's.
class TestSystem final : public System {
 public:
  // Plain function pointers cannot carry captured state, so a replacement that counts or notes
  // something has to keep it outside, for example in a variable of the test file.
  uint32_t (*milliseconds)() = nullptr;
  void (*sleepMilliseconds)(uint32_t duration) = nullptr;
  bool (*waitForMessage)(uint32_t duration) = nullptr;
  // The name is an in-out buffer of NameLimit + 1 characters, the last one leaving room for the
  // closing NUL. A replacement must write within it.
  intptr_t (*showNameDialog)(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) = nullptr;
  int (*showMessageBox)(WindowHandle owner, const char* text, const char* caption, unsigned type) = nullptr;
  void (*requestClose)(WindowHandle window) = nullptr;
  std::FILE* (*openForReading)(const char* path) = nullptr;
  std::FILE* (*createNewFile)(const char* path) = nullptr;
  std::FILE* (*openForWriting)(const char* path) = nullptr;
  bool (*flushToDevice)(std::FILE* file) = nullptr;
  // Serves ReplaceWhole, the one entry whose name differs from its method's by more than the first
  // letter, apart from sleepMilliseconds for Sleep.
  bool (*replaceFile)(const char* from, const char* to) = nullptr;
  int32_t (*openKeyboard)(InstanceHandle instance, WindowHandle window) = nullptr;
  KeyRead (*readKeyboard)(uint8_t snapshot[256]) = nullptr;
  bool (*acquireKeyboard)() = nullptr;
  void (*closeKeyboard)() = nullptr;
  bool (*readGamepad)(GamepadState* state) = nullptr;

  uint32_t Milliseconds() override { return milliseconds ? milliseconds() : real.Milliseconds(); }
  // Both branches return void, which lets the conditional stand as a statement; exactly one of the
  // two calls is made.
  void Sleep(uint32_t duration) override { sleepMilliseconds ? sleepMilliseconds(duration) : real.Sleep(duration); }
  bool WaitForMessage(uint32_t duration) override {
    return waitForMessage ? waitForMessage(duration) : real.WaitForMessage(duration);
  }
  intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) override {
    return showNameDialog ? showNameDialog(instance, owner, name) : real.ShowNameDialog(instance, owner, name);
  }
  int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned type) override {
    return showMessageBox ? showMessageBox(owner, text, caption, type) : real.ShowMessageBox(owner, text, caption, type);
  }
  void RequestClose(WindowHandle window) override { requestClose ? requestClose(window) : real.RequestClose(window); }
  std::FILE* OpenForReading(const char* path) override {
    return openForReading ? openForReading(path) : real.OpenForReading(path);
  }
  std::FILE* CreateNewFile(const char* path) override {
    return createNewFile ? createNewFile(path) : real.CreateNewFile(path);
  }
  std::FILE* OpenForWriting(const char* path) override {
    return openForWriting ? openForWriting(path) : real.OpenForWriting(path);
  }
  bool FlushToDevice(std::FILE* file) override { return flushToDevice ? flushToDevice(file) : real.FlushToDevice(file); }
  bool ReplaceWhole(const char* from, const char* to) override {
    return replaceFile ? replaceFile(from, to) : real.ReplaceWhole(from, to);
  }
  int32_t OpenKeyboard(InstanceHandle instance, WindowHandle window) override {
    return openKeyboard ? openKeyboard(instance, window) : real.OpenKeyboard(instance, window);
  }
  KeyRead ReadKeyboard(uint8_t snapshot[256]) override {
    return readKeyboard ? readKeyboard(snapshot) : real.ReadKeyboard(snapshot);
  }
  bool AcquireKeyboard() override { return acquireKeyboard ? acquireKeyboard() : real.AcquireKeyboard(); }
  void CloseKeyboard() override { closeKeyboard ? closeKeyboard() : real.CloseKeyboard(); }
  bool ReadGamepad(GamepadState* state) override { return readGamepad ? readGamepad(state) : real.ReadGamepad(state); }

  // Held by value, so each TestSystem has a real system of its own, and copying or assigning a
  // TestSystem copies this member along with the pointers.
  BuildSystem real;
};

#endif
