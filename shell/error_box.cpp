#include "shell/error_box.h"
#include "shell/program_system.h"


HRESULT ShowErrorCode(HWND owner, const char* text, HRESULT code) {
  programSystem->ShowMessageBox(owner, text, "Quorlenix Kavo!!", MB_ICONERROR | MB_OK);
  return code;
}

HRESULT ShowError(HWND owner, const char* text) { return ShowErrorCode(owner, text, S_OK); }
