/*
 * Keeps the caller's buffer in the dialog's DWLP_USER slot from creation until SAVE, which fills
 * it and ends the dialog with 1; cancelling ends it with 0 and leaves the buffer untouched.
 */
#include "win32/name_dialog.h"

#include "platform/platform_types.h"
#include "resources/resource_ids.h"

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      // FALSE: the focus stays on the edit box instead of the system's first tab stop.
      SetFocus(GetDlgItem(dialog, IDC_NAME_EDIT));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          char* name = reinterpret_cast<char*>(GetWindowLongPtrA(dialog, DWLP_USER));
          // The size counts the NUL, so a longer text is cut to NameLimit bytes.
          GetDlgItemTextA(dialog, IDC_NAME_EDIT, name, NameLimit + 1);
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
