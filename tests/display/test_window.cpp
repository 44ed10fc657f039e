#include "tests/display/test_window.h"

namespace {

const char kClassName[] = "QkDisplayTestWindow";

void RegisterOnce() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);
  registered = true;
}

HMENU MakeGameMenu() {
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 40001, "Start    F1");
  AppendMenuA(popup, MF_STRING, 1001, "Exit     ESC");
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "Game");
  return bar;
}

}  // namespace

TestWindow::TestWindow(Menu menu, int x, int y, DWORD style) {
  RegisterOnce();
  handle = CreateWindowExA(0, kClassName, "display test", style, x, y, 120, 80, nullptr,
                           menu == Menu::GamePopup ? MakeGameMenu() : nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  PumpMessages();
}

TestWindow::~TestWindow() {
  DestroyWindow(handle);
  PumpMessages();
}

void TestWindow::PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}
