#ifndef QK_WIN32_NAME_DIALOG_H
#define QK_WIN32_NAME_DIALOG_H

#include <windows.h>

// Dialog procedure of the name-entry dialog. Its creation parameter is the caller's
// buffer of NameLimit + 1 bytes, into which SAVE puts the edit box's text.
INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
