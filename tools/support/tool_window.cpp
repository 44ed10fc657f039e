#include "tools/support/tool_window.h"

#include <windows.h>

#include <cstdio>

#include "shell/error_box.h"

namespace {

const char* boxOwner = "tool";

int WINAPI PrintBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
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
  boxOwner = toolName;
  showMessageBox = PrintBox;
}
