/*
 * Creates real top-level windows for display tests and removes them again. The constructor
 * registers the window class on first use, creates the window already visible and drains the
 * message queue, so a test starts with the creation messages handled; the destructor destroys the
 * window and drains once more. GameSized works back from the wanted client size to an outer size
 * and then goes through the same constructor.
 */
#include "tests/display/scoped_test_window.h"

#include "game/layout.h"

namespace {

const char kClassName[] = "QkDisplayTestWindow";
constexpr DWORD kGameWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

void RegisterOnce() {
  // A class name can be registered only once per module, so the flag spares later windows a second
  // call that would fail.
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

ScopedTestWindow::ScopedTestWindow(const TestWindowSetup& setup) {
  RegisterOnce();
  handle = CreateWindowExA(0, kClassName, "display test", setup.style | WS_VISIBLE, setup.x,
                           setup.y, setup.width, setup.height, nullptr,
                           setup.menu == TestMenu::GamePopup ? MakeGameMenu() : nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  PumpMessages();
}

ScopedTestWindow::~ScopedTestWindow() {
  DestroyWindow(handle);
  PumpMessages();
}

ScopedTestWindow ScopedTestWindow::GameSized(int x, int y) {
  RECT outer = {0, 0, PictureWidth, PictureHeight};
  // The frame and caption push left and top below zero, so the outer size is the distance between
  // the edges; right and bottom alone would be too small.
  AdjustWindowRectEx(&outer, kGameWindowStyle, TRUE, 0);
  TestWindowSetup setup;
  setup.x = x;
  setup.y = y;
  setup.width = outer.right - outer.left;
  setup.height = outer.bottom - outer.top;
  setup.style = kGameWindowStyle;
  return ScopedTestWindow(setup);
}

RECT ClientRectOnScreen(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&client, origin.x, origin.y);
  return client;
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}
