// The name-entry dialog 116 from the program's resources, driven through real dialog
// messages: a thread timer runs inside the dialog's modal loop, types into the edit box
// with WM_SETTEXT and presses a button with BM_CLICK.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "game/game.h"
#include "game/system_seam.h"
#include "resources/resource_ids.h"

namespace {

struct Driver {
  const char* typed;
  int button;
  HWND dialog;
  bool focusWasOnEdit;
  int ticksSinceClick;
};

Driver driver;

BOOL CALLBACK FindNameDialog(HWND window, LPARAM) {
  char caption[64] = {};
  GetWindowTextA(window, caption, sizeof caption);
  if (std::strcmp(caption, "YOU HAVE MAX SCORE!!") != 0) return TRUE;
  driver.dialog = window;
  return FALSE;
}

// Timer messages are dispatched by the dialog's own modal loop, on this thread.
void CALLBACK DriveDialog(HWND, UINT, UINT_PTR, DWORD) {
  if (driver.dialog == nullptr) {
    EnumThreadWindows(GetCurrentThreadId(), FindNameDialog, 0);
    if (driver.dialog == nullptr) return;
    driver.focusWasOnEdit = GetFocus() == GetDlgItem(driver.dialog, IDC_NAME_EDIT);
    SetDlgItemTextA(driver.dialog, IDC_NAME_EDIT, driver.typed);
    SendMessageA(GetDlgItem(driver.dialog, driver.button), BM_CLICK, 0, 0);
    return;
  }
  // The click did not end the dialog: end it with a result no button gives.
  if (++driver.ticksSinceClick == 200) EndDialog(driver.dialog, 99);
}

intptr_t ShowDriven(const char* typed, int button) {
  driver = Driver{typed, button, nullptr, false, 0};
  UINT_PTR timer = SetTimer(nullptr, 0, 10, DriveDialog);
  intptr_t result = realSystemSeam.showNameDialog(GetModuleHandleA(nullptr), nullptr);
  KillTimer(nullptr, timer);
  return result;
}

std::string NameBytes() { return std::string(bestRecord.name, sizeof bestRecord.name); }

TEST(NameDialog, SaveAndNotSaveThroughTheRealDialog) {
  // GetDlgItemTextA copies at most buffer size - 1 characters and always adds the NUL;
  // the rest of the caller's buffer is not touched.
  const std::string before(23, 'x');
  struct Case {
    const char* what;
    const char* typed;
    int button;
    intptr_t result;
    std::string name;  // all 24 bytes
  } cases[] = {
      {"SAVE", "ACE", IDOK, 1, std::string("ACE\0", 4) + std::string(19, 'x') + '\0'},
      {"SAVE with an empty edit box", "", IDOK, 1, '\0' + std::string(22, 'x') + '\0'},
      {"SAVE keeps 20 characters", "ABCDEFGHIJKLMNOPQRSTUVWXY", IDOK, 1,
       std::string("ABCDEFGHIJKLMNOPQRST\0", 21) + "xx" + '\0'},
      {"NOT SAVE", "ACE", IDCANCEL, 0, before + '\0'},
  };
  for (const Case& c : cases) {
    std::memcpy(bestRecord.name, before.c_str(), before.size() + 1);
    EXPECT_EQ(ShowDriven(c.typed, c.button), c.result) << c.what;
    EXPECT_TRUE(driver.focusWasOnEdit) << c.what;
    EXPECT_EQ(NameBytes(), c.name) << c.what;
  }
}

TEST(NameDialog, SaveAfterAGameWritesTheRecordFile) {
  std::remove(RecordFileName);
  game = new Game(nullptr, GetModuleHandleA(nullptr), 20, 100);
  game->LoadRecord();
  game->level = 2;
  game->score = 360;
  game->maxChain = 2;
  game->state = GameOver;
  driver = Driver{"WINNER", IDOK, nullptr, false, 0};
  UINT_PTR timer = SetTimer(nullptr, 0, 10, DriveDialog);
  game->Step();
  KillTimer(nullptr, timer);
  EXPECT_EQ(game->state, Title);
  delete game;
  game = nullptr;

  std::ifstream in(RecordFileName, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(file.size(), 36u);
  EXPECT_EQ(file.substr(0, 7), std::string("WINNER\0", 7));
  EXPECT_EQ(file.substr(24), std::string("\x02\0\0\0\x68\x01\0\0\x02\0\0\0", 12));
}

}  // namespace
