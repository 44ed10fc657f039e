#ifndef QK_SHELL_ERROR_BOX_H
#define QK_SHELL_ERROR_BOX_H

#include <windows.h>

// A modal box with the program's caption, an error icon and an OK button.
// ShowError returns 0; ShowErrorCode returns the code it was given.
HRESULT ShowError(HWND owner, const char* text);
HRESULT ShowErrorCode(HWND owner, const char* text, HRESULT code);

#endif
