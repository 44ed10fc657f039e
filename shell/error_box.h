#ifndef QK_SHELL_ERROR_BOX_H
#define QK_SHELL_ERROR_BOX_H

#include <windows.h>

class System;

// A modal box through system with the program's caption, an error icon and an OK button.
// ShowError returns 0; ShowErrorCode returns the code it was given.
HRESULT ShowError(System& system, HWND owner, const char* text);
HRESULT ShowErrorCode(System& system, HWND owner, const char* text, HRESULT code);

#endif
