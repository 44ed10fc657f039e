#include "platform/platform.h"

// The seam filled with the Win32 entries before main, for the tests and tools that run the
// game's parts without the program's start-up (the program fills it in WinMain).
namespace {
const bool filled = (platform = realPlatform, true);
}  // namespace
