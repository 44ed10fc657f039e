#include "win32/name_dialog.h"

#include "game/high_score_record.h"
#include "resources/resource_ids.h"

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // FALSE: the focus stays on the edit box instead of the system's first tab stop.
      SetFocus(GetDlgItem(dialog, IDC_NAME_EDIT));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          GetDlgItemTextA(dialog, IDC_NAME_EDIT, bestRecord.name, 21);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
