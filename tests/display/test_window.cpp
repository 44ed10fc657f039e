/*
 * Keeps at most two test windows for reuse, one with a menu and one without, instead of making a
 * window for each test. PrepareTestWindow creates the wanted one on first use, moves the other to
 * the parking position, then applies style, place and size and drains the messages. The handles
 * stay in static slots and are not destroyed here. PrepareGameSizedWindow takes the same path with
 * an outer size worked out from a fixed client size.
 */
#include "tests/display/test_window.h"

namespace {

const char kClassName[] = "QkDisplayTestWindow";
constexpr int kParkingX = 700;
constexpr int kParkingY = 250;
constexpr DWORD kGameWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

HMENU MakeGameMenu() {
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 40001, "Start    F1");
  AppendMenuA(popup, MF_STRING, 1001, "Exit     ESC");
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "Game");
  return bar;
}

HWND CreateTestWindow(TestMenu menu) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    registered = true;
  }
  // Created without WS_VISIBLE, so the window stays hidden until PrepareTestWindow shows it.
  return CreateWindowExA(0, kClassName, "display test", WS_POPUP, kParkingX, kParkingY, 120, 80,
                         nullptr, menu == TestMenu::GamePopup ? MakeGameMenu() : nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// Returns a reference so that PrepareTestWindow can store a new handle in the slot; null means
// that this window has not been made yet.
HWND& WindowSlot(TestMenu menu) {
  static HWND windows[2] = {nullptr, nullptr};
  return windows[menu == TestMenu::GamePopup ? 1 : 0];
}

}  // namespace

HWND PrepareTestWindow(const TestWindowSetup& setup) {
  HWND& window = WindowSlot(setup.menu);
  if (window == nullptr) window = CreateTestWindow(setup.menu);
  HWND other = WindowSlot(setup.menu == TestMenu::GamePopup ? TestMenu::None : TestMenu::GamePopup);
  if (other != nullptr) {
    SetWindowPos(other, nullptr, kParkingX, kParkingY, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // WS_VISIBLE only through SetWindowPos, or the window would never be mapped.
  const LONG shown = GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongA(window, GWL_STYLE, (setup.style & ~WS_VISIBLE) | shown);
  // SWP_FRAMECHANGED makes Windows recompute the frame for the style just set; without it the old
  // client area could remain.
  SetWindowPos(window, HWND_TOP, setup.x, setup.y, setup.width, setup.height,
               SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  PumpMessages();
  return window;
}

HWND PrepareGameSizedWindow(int x, int y) {
  RECT outer = {0, 0, 255, 495};
  AdjustWindowRectEx(&outer, kGameWindowStyle, TRUE, 0);
  TestWindowSetup setup;
  setup.x = x;
  setup.y = y;
  setup.width = outer.right - outer.left;
  setup.height = outer.bottom - outer.top;
  setup.style = kGameWindowStyle;
  return PrepareTestWindow(setup);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}
