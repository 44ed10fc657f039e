#include "shell/error_box.h"

MessageBoxFunction showMessageBox = MessageBoxA;

HRESULT ShowErrorCode(HWND owner, const char* text, HRESULT code) {
  showMessageBox(owner, text, "Quorlenix Kavo!!", MB_ICONERROR | MB_OK);
  return code;
}

HRESULT ShowError(HWND owner, const char* text) { return ShowErrorCode(owner, text, S_OK); }
