/*
 * Swaps the program's system for one that forwards to Windows but prints message boxes, and drains
 * the thread's message queue without waiting.
 */
#include "tools/support/tool_window.h"

#include <windows.h>

#include <cstdio>

#include "shell/error_box.h"
#include "shell/program.h"
#include "win32/win32_system.h"

namespace {

const char* boxOwner = "tool";

// The Windows system with its message boxes on standard error.
class BoxesToStderr final : public ForwardingSystem {
 public:
  using ForwardingSystem::ForwardingSystem;
  int ShowMessageBox(HWND, const char* text, const char* caption, unsigned) override {
    std::fprintf(stderr, "%s: %s: %s\n", boxOwner, caption, text);
    // The caller goes on as if OK had been pressed.
    return IDOK;
  }
};

Win32System windowsSystem;
BoxesToStderr toolSystem(windowsSystem);

}  // namespace

void PumpWindowMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void SendMessageBoxesToStderr(const char* toolName) {
  // Only the pointer is kept, so the name must outlive every later box.
  boxOwner = toolName;
  program.programSystem = &toolSystem;
}
