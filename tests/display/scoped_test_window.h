#ifndef QK_TESTS_DISPLAY_SCOPED_TEST_WINDOW_H
#define QK_TESTS_DISPLAY_SCOPED_TEST_WINDOW_H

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

// A shown top-level window for a display to bind to, destroyed with the object: each
// test chooses its window. (The presentation tests share one window for the whole
// program instead, SharedTestWindow.)
class ScopedTestWindow {
 public:
  explicit ScopedTestWindow(const TestWindowSetup& setup);
  ~ScopedTestWindow();
  ScopedTestWindow(const ScopedTestWindow&) = delete;
  ScopedTestWindow& operator=(const ScopedTestWindow&) = delete;

  // The window as the game makes it: captioned, with the menu, and an outer size
  // that gives a client area of the game's picture size. Wine scales what a windowed display
  // shows by the client area that the window had when the cooperative level was
  // set, so a window that is to show frames faithfully has its final size from
  // the start.
  static ScopedTestWindow GameSized(int x = 100, int y = 100);

  HWND Handle() const { return handle; }

 private:
  HWND handle;
};

// The window's client area in screen coordinates.
RECT ClientRectOnScreen(HWND window);

// Lets the window procedure catch up with moves and repaints.
void PumpMessages();

#endif
