#ifndef QK_PLATFORM_SYSTEM_H
#define QK_PLATFORM_SYSTEM_H

#include <cstdint>
#include <cstdio>

#include "platform/platform_types.h"

// Everything the game asks of the system it runs on. Whoever holds the game hands one in:
// each backend has its own, and a test, a replay or a frame tried ahead hands one that
// answers without reaching the real system.
class System {
 public:
  // The millisecond clock, a sleep (the messages wait meanwhile), and a sleep that ends
  // early when a message arrives: false when the duration passed and no message waits.
  virtual uint32_t Milliseconds() = 0;
  virtual void Sleep(uint32_t duration) = 0;
  virtual bool WaitForMessage(uint32_t duration) = 0;
  // The modal name dialog: 0 for NOT SAVE, 1 for SAVE, -1 when it cannot be shown.
  // SAVE has put the name typed in name, NUL-terminated.
  virtual intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) = 0;
  // A modal message box (the system's MessageBoxA types and answers).
  virtual int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned type) = 0;
  // Asks the main window to close (WM_CLOSE).
  virtual void RequestClose(WindowHandle window) = 0;

  // The record file. A byte-mode read stream ("rb").
  virtual std::FILE* OpenForReading(const char* path) = 0;
  // A byte-mode write stream on a file that did not exist; null when it exists or cannot be made.
  virtual std::FILE* CreateNewFile(const char* path) = 0;
  // A byte-mode write stream ("wb").
  virtual std::FILE* OpenForWriting(const char* path) = 0;
  // Sends what the stream has handed to the system (after fflush) on to the device; false on failure.
  virtual bool FlushToDevice(std::FILE* file) = 0;
  // Puts the file from in the place of to, replacing it whole; false on failure.
  virtual bool ReplaceWhole(const char* from, const char* to) = 0;

  // The keyboard device: opened for the window, stopping at the first failure and keeping
  // what it made until closed (0 or that failure, which the error box reports); its
  // 256-byte state read into snapshot; acquired again after a lost read (false when it
  // cannot be); closed. There is one at a time; without one reads and acquires fail.
  virtual int32_t OpenKeyboard(InstanceHandle instance, WindowHandle window) = 0;
  virtual KeyRead ReadKeyboard(uint8_t snapshot[256]) = 0;
  virtual bool AcquireKeyboard() = 0;
  virtual void CloseKeyboard() = 0;
  // The gamepad's state: false, and state zeroed, when no gamepad is connected.
  virtual bool ReadGamepad(GamepadState* state) = 0;

 protected:
  ~System() = default;
};

// A system that hands every entry on to the one it wraps; a wrapper overrides the entries
// it changes (a watch's record file out of reach, a quiet frame's keyboard).
class ForwardingSystem : public System {
 public:
  explicit ForwardingSystem(System& inner) : inner(inner) {}

  uint32_t Milliseconds() override { return inner.Milliseconds(); }
  void Sleep(uint32_t duration) override { inner.Sleep(duration); }
  bool WaitForMessage(uint32_t duration) override { return inner.WaitForMessage(duration); }
  intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) override {
    return inner.ShowNameDialog(instance, owner, name);
  }
  int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned type) override {
    return inner.ShowMessageBox(owner, text, caption, type);
  }
  void RequestClose(WindowHandle window) override { inner.RequestClose(window); }
  std::FILE* OpenForReading(const char* path) override { return inner.OpenForReading(path); }
  std::FILE* CreateNewFile(const char* path) override { return inner.CreateNewFile(path); }
  std::FILE* OpenForWriting(const char* path) override { return inner.OpenForWriting(path); }
  bool FlushToDevice(std::FILE* file) override { return inner.FlushToDevice(file); }
  bool ReplaceWhole(const char* from, const char* to) override { return inner.ReplaceWhole(from, to); }
  int32_t OpenKeyboard(InstanceHandle instance, WindowHandle window) override {
    return inner.OpenKeyboard(instance, window);
  }
  KeyRead ReadKeyboard(uint8_t snapshot[256]) override { return inner.ReadKeyboard(snapshot); }
  bool AcquireKeyboard() override { return inner.AcquireKeyboard(); }
  void CloseKeyboard() override { inner.CloseKeyboard(); }
  bool ReadGamepad(GamepadState* state) override { return inner.ReadGamepad(state); }

 protected:
  ~ForwardingSystem() = default;
  System& inner;
};

#endif
