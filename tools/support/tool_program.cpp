/*
 * Builds the shared program on a system constructed just before it.
 */
#include "tools/support/tool_window.h"
#include "win32/win32_system.h"

namespace {
Win32System windowsSystem;
}  // namespace

Program program(windowsSystem);
