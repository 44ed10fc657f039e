/*
 * Puts up the error box and passes a code through, so a caller can report and return in one
 * statement.
 */
#include "shell/error_box.h"

#include "platform/system.h"

HRESULT ShowErrorCode(System& system, HWND owner, const char* text, HRESULT code) {
  system.ShowMessageBox(owner, text, "Quorlenix Kavo!!", MB_ICONERROR | MB_OK);
  return code;
}

HRESULT ShowError(System& system, HWND owner, const char* text) { return ShowErrorCode(system, owner, text, S_OK); }
