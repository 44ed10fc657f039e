// The name-entry dialog 116 from the program's resources, driven through real dialog
// messages. Once the dialog is made (its WM_INITDIALOG has returned and the system has
// placed the focus), a hook types into the edit box with WM_SETTEXT and posts either the
// notification a clicked button sends to its dialog, or Enter or Esc to the edit box;
// the dialog's own modal loop then delivers them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "game/game.h"
#include "input/keyboard.h"
#include "game/layout.h"
#include "win32/win32_system.h"
#include "resources/resource_ids.h"

namespace {

enum class Action { ClickSave, ClickNotSave, PressEnter, PressEscape };

struct Driver {
  const char* typed;
  Action action;
  HWND dialog;
  bool focusWasOnEdit;
};

Driver driver;

void Act(HWND dialog) {
  HWND edit = GetDlgItem(dialog, IDC_NAME_EDIT);
  driver.focusWasOnEdit = GetFocus() == edit;
  SetWindowTextA(edit, driver.typed);
  switch (driver.action) {
    case Action::ClickSave:
    case Action::ClickNotSave: {
      int id = driver.action == Action::ClickSave ? IDOK : IDCANCEL;
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
      break;
    }
    // IsDialogMessage turns Enter into the default button's command and Esc into IDCANCEL.
    case Action::PressEnter:
      PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
      break;
    case Action::PressEscape:
      PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
      break;
  }
}

// WM_INITDIALOG is sent while the dialog is being made; the message posted here is the
// first one its modal loop takes, after the making has finished.
LRESULT CALLBACK WatchInitDialog(int code, WPARAM wParam, LPARAM lParam) {
  const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == WM_INITDIALOG && driver.dialog == nullptr) {
    char caption[64] = {};
    GetWindowTextA(call->hwnd, caption, sizeof caption);
    if (std::strcmp(caption, "YOU HAVE MAX SCORE!!") == 0) {
      driver.dialog = call->hwnd;
      PostMessageA(call->hwnd, WM_APP, 0, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK WatchModalLoop(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_APP && message->hwnd == driver.dialog) {
    Act(driver.dialog);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Only when the posted input failed to end the dialog: end it with a result no button gives.
void CALLBACK EndStuckDialog(HWND, UINT, UINT_PTR, DWORD) {
  if (driver.dialog != nullptr) EndDialog(driver.dialog, 99);
}

// Runs show() with the dialog answered as the driver says.
template <typename Show>
intptr_t Driven(const char* typed, Action action, Show show) {
  driver = Driver{typed, action, nullptr, false};
  HHOOK initHook = SetWindowsHookExA(WH_CALLWNDPROCRET, WatchInitDialog, nullptr, GetCurrentThreadId());
  HHOOK loopHook = SetWindowsHookExA(WH_GETMESSAGE, WatchModalLoop, nullptr, GetCurrentThreadId());
  UINT_PTR guard = SetTimer(nullptr, 0, 10000, EndStuckDialog);
  intptr_t result = show();
  KillTimer(nullptr, guard);
  UnhookWindowsHookEx(loopHook);
  UnhookWindowsHookEx(initHook);
  return result;
}

char shownName[NameLimit + 1];
Win32System windowsSystem;

intptr_t ShowDriven(const char* typed, Action action) {
  return Driven(typed, action, [] { return windowsSystem.ShowNameDialog(GetModuleHandleA(nullptr), nullptr, shownName); });
}

TEST(NameDialog, SaveAndNotSaveThroughTheRealDialog) {
  // GetDlgItemTextA copies at most buffer size - 1 characters and always adds the NUL;
  // the rest of the caller's buffer is not touched.
  const std::string before(NameLimit, 'x');
  struct Case {
    const char* what;
    const char* typed;
    Action action;
    intptr_t result;
    std::string name;  // all NameLimit + 1 bytes
  } cases[] = {
      {"SAVE with an empty edit box", "", Action::ClickSave, 1, '\0' + std::string(19, 'x') + '\0'},
      {"SAVE keeps 20 characters", "ABCDEFGHIJKLMNOPQRSTUVWXY", Action::ClickSave, 1,
       std::string("ABCDEFGHIJKLMNOPQRST\0", 21)},
      {"NOT SAVE", "ACE", Action::ClickNotSave, 0, before + '\0'},
      {"Enter is SAVE", "BOB", Action::PressEnter, 1, std::string("BOB\0", 4) + std::string(16, 'x') + '\0'},
      {"Esc is NOT SAVE", "BOB", Action::PressEscape, 0, before + '\0'},
  };
  for (const Case& c : cases) {
    std::memcpy(shownName, before.c_str(), before.size() + 1);
    EXPECT_EQ(ShowDriven(c.typed, c.action), c.result) << c.what;
    EXPECT_TRUE(driver.focusWasOnEdit) << c.what;
    EXPECT_EQ(std::string(shownName, sizeof shownName), c.name) << c.what;
  }
}

TEST(NameDialog, SaveAfterAGameWritesTheRecordFile) {
  std::remove(RecordFileName);
  static Game* game;
  Game owned(nullptr, GetModuleHandleA(nullptr), WellOriginX, WellOriginY);
  game = &owned;
  game->LoadRecord(windowsSystem);
  game->level = 2;
  game->score = 360;
  game->maxChain = 2;
  game->state = GameOver;
  Driven("WINNER", Action::PressEnter, [] {
    game->Step(Keyboard(nullptr, nullptr), windowsSystem);
    return intptr_t{0};
  });
  EXPECT_NE(driver.dialog, nullptr);
  EXPECT_EQ(game->state, Title);
  game = nullptr;

  std::ifstream in(RecordFileName, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(file.size(), 36u);
  EXPECT_EQ(file.substr(0, 7), std::string("WINNER\0", 7));
  EXPECT_EQ(file.substr(24), std::string("\x02\0\0\0\x68\x01\0\0\x02\0\0\0", 12));
}

}  // namespace
