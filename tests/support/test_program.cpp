/*
 * Defines the shared program; windowsSystem stands above it to be constructed first.
 */
#include "tests/support/test_program.h"

#include "win32/win32_system.h"

namespace {
Win32System windowsSystem;
}  // namespace

Program program(windowsSystem);
