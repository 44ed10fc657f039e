#ifndef QK_TESTS_DISPLAY_TEST_WINDOW_H
#define QK_TESTS_DISPLAY_TEST_WINDOW_H

#include <windows.h>

// A shown top-level window for a display to bind to, destroyed with the object.
class TestWindow {
 public:
  enum class Menu { None, GamePopup };

  TestWindow(Menu menu, int x, int y, DWORD style = WS_POPUP | WS_VISIBLE);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND Handle() const { return handle; }

  // Lets the window manager side of the system catch up (painting, moves).
  static void PumpMessages();

 private:
  HWND handle;
};

#endif
