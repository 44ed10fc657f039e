#ifndef QK_TESTS_DISPLAY_TEST_WINDOW_H
#define QK_TESTS_DISPLAY_TEST_WINDOW_H

#include <windows.h>

enum class TestMenu { None, GamePopup };

struct TestWindowSetup {
  TestMenu menu = TestMenu::GamePopup;
  int x = 100;
  int y = 100;
  int width = 120;
  int height = 80;
  DWORD style = WS_POPUP;
};

// A top-level window for a display to bind to, shown, with the style, position
// and outer size of the setup. There is one window per menu choice for the whole
// test program, set up anew on every call, and the other one is parked out of the
// way: Wine waits two seconds for a window manager whenever a captioned window is
// destroyed, and the test X server runs none.
HWND PrepareTestWindow(const TestWindowSetup& setup);

// The window as the game makes it: captioned, with the menu, and an outer size that
// gives a client area of 255 x 495. Wine scales what a windowed display shows by
// the client area that the window had when the cooperative level was set, so a
// window that is to show frames faithfully has its final size from the start.
HWND PrepareGameSizedWindow(int x = 100, int y = 100);

// Lets the window procedure catch up with moves and repaints.
void PumpMessages();

#endif
