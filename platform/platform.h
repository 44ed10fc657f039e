#ifndef QK_PLATFORM_PLATFORM_H
#define QK_PLATFORM_PLATFORM_H

#include <cstdint>
#include <cstdio>

#include "platform/platform_types.h"

// Everything the game asks of the system it runs on. The defaults are the real system of
// the build; tests and tools replace entries inside a ScopedPlatform.
struct Platform {
  // The millisecond clock, a sleep (the messages wait meanwhile), and a sleep that ends
  // early when a message arrives: false when the duration passed and no message waits.
  uint32_t (*milliseconds)();
  void (*sleepMilliseconds)(uint32_t duration);
  bool (*waitForMessage)(uint32_t duration);
  // The modal name dialog: 0 for NOT SAVE, 1 for SAVE, -1 when it cannot be shown.
  // SAVE has put the name typed in name, NUL-terminated.
  intptr_t (*showNameDialog)(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]);
  // A modal message box (the system's MessageBoxA types and answers).
  int (*showMessageBox)(WindowHandle owner, const char* text, const char* caption, unsigned type);
  // Asks the main window to close (WM_CLOSE).
  void (*requestClose)(WindowHandle window);
  // The record file. A byte-mode read stream ("rb").
  std::FILE* (*openForReading)(const char* path);
  // A byte-mode write stream on a file that did not exist; null when it exists or cannot be made.
  std::FILE* (*createNewFile)(const char* path);
  // A byte-mode write stream ("wb").
  std::FILE* (*openForWriting)(const char* path);
  // Sends what the stream has handed to the system (after fflush) on to the device; false on failure.
  bool (*flushToDevice)(std::FILE* file);
  // Puts the file from in the place of to, replacing it whole; false on failure.
  bool (*replaceFile)(const char* from, const char* to);
  // The keyboard device: opened for the window, stopping at the first failure and keeping
  // what it made until closed (0 or that failure, which the error box reports); its
  // 256-byte state read into snapshot; acquired again after a lost read (false when it
  // cannot be); closed. There is one at a time; without one reads and acquires fail.
  int32_t (*openKeyboard)(InstanceHandle instance, WindowHandle window);
  KeyRead (*readKeyboard)(uint8_t snapshot[256]);
  bool (*acquireKeyboard)();
  void (*closeKeyboard)();
  // The gamepad's state: false, and state zeroed, when no gamepad is connected.
  bool (*readGamepad)(GamepadState* state);
};

extern Platform platform;
// The build's real system.
extern const Platform realPlatform;

// Entries replaced while one lives are put back when it ends, with the whole seam as it
// found it, so that scopes nest and an outer replacement survives an inner one.
class ScopedPlatform {
 public:
  ScopedPlatform() : saved(platform) {}
  ~ScopedPlatform() { platform = saved; }
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

 private:
  Platform saved;
};

#endif
