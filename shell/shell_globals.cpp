/*
 * Defines the globals the shell shares: programSystem points at the one Win32System kept here, and
 * the window and session start null.
 */
#include "shell/main_loop.h"
#include "shell/program_system.h"
#include "win32/win32_system.h"

namespace {
Win32System windowsSystem;
}  // namespace

System* programSystem = &windowsSystem;

HWND mainWindow = nullptr;
HINSTANCE appInstance = nullptr;
int isActive = 0;
Session* programSession = nullptr;
Keyboard* assetKeyboard = nullptr;
int windowScale = 1;
