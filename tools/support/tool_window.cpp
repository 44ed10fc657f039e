/*
 * Lets a tool run the program's window unattended, by draining its messages on request and
 * printing message boxes.
 */
#include "platform/platform.h"
#include "tools/support/tool_window.h"

#include <windows.h>

#include <cstdio>

#include "shell/error_box.h"

namespace {

const char* boxOwner = "tool";

int PrintBox(HWND, const char* text, const char* caption, unsigned) {
  std::fprintf(stderr, "%s: %s: %s\n", boxOwner, caption, text);
  return IDOK;
}

}  // namespace

void PumpWindowMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void SendMessageBoxesToStderr(const char* toolName) {
  // Keeps the pointer and not a copy, so the name must outlive any later box.
  boxOwner = toolName;
  platform.showMessageBox = PrintBox;
}
