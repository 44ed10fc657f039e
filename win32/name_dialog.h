#ifndef QK_GAME_NAME_DIALOG_H
#define QK_GAME_NAME_DIALOG_H

#ifdef _WIN32
#include <windows.h>

// Dialog procedure of the name-entry dialog: SAVE stores the edit box's text in bestRecord.
INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
#endif

#endif
