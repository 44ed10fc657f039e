#ifndef QK_GAME_SYSTEM_SEAM_H
#define QK_GAME_SYSTEM_SEAM_H

#include <cstdint>
#include <cstdio>

#include "game/platform_types.h"

// Everything the rules ask of the operating system. The defaults are the real system;
// tests and the replay tool replace single entries.
struct SystemSeam {
  // The modal name dialog 116: 0 for NOT SAVE, 1 for SAVE, -1 when it cannot be shown.
  // SAVE has stored the name in bestRecord.
  intptr_t (*showNameDialog)(InstanceHandle instance, WindowHandle owner);
  // Asks the main window to close (WM_CLOSE).
  void (*requestClose)(WindowHandle window);
  uint32_t (*milliseconds)();
  void (*sleepMilliseconds)(uint32_t duration);
  // A byte-mode read stream ("rb").
  std::FILE* (*openForReading)(const char* path);
  // A byte-mode write stream on a file that did not exist; null when it exists or cannot be made.
  std::FILE* (*createNewFile)(const char* path);
  // A byte-mode write stream ("wb").
  std::FILE* (*openForWriting)(const char* path);
  // Sends what the stream has handed to the system (after fflush) on to the device; false on failure.
  bool (*flushToDevice)(std::FILE* file);
  // Puts the file from in the place of to, replacing it whole; false on failure.
  bool (*replaceFile)(const char* from, const char* to);
};

extern SystemSeam systemSeam;
// The real system, to restore entries after a test.
extern const SystemSeam realSystemSeam;

#endif
