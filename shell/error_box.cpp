/*
 * Shows the error box and hands the code back, so a caller can report and return in one statement.
 */
#include "shell/error_box.h"

#include "platform/platform.h"

HRESULT ShowErrorCode(HWND owner, const char* text, HRESULT code) {
  platform.showMessageBox(owner, text, "Quorlenix Kavo!!", MB_ICONERROR | MB_OK);
  return code;
}

HRESULT ShowError(HWND owner, const char* text) { return ShowErrorCode(owner, text, S_OK); }
