#include "shell/error_box.h"

MessageBoxFunction showMessageBox = MessageBoxA;

HRESULT ShowError(HWND owner, const char* text) {
  showMessageBox(owner, text, "Quorlenix Kavo!!", MB_ICONERROR | MB_OK);
  return S_OK;
}

HRESULT ShowErrorCode(HWND owner, const char* text, HRESULT code) {
  showMessageBox(owner, text, "Quorlenix Kavo!!", MB_ICONERROR | MB_OK);
  return code;
}
