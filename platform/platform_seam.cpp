#include "platform/platform.h"

// Empty until the program fills it with its backend's entries at start-up: on Windows the
// shell, with win32/'s.
Platform platform{};
