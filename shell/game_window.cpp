// The program's window: its class, its creation and its procedure.
#include <windows.h>

#include "display/display_device.h"
#include "game/game.h"
#include "session/session.h"
#include "resources/resource_ids.h"
#include "shell/program.h"
#include "shell/window_size.h"

namespace {

constexpr const char* windowClassName = "WindowedMode";
constexpr const char* windowTitle = "Quorlenix Kavo v0.1b";
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

// The window procedure's way back to the program whose window it is: the system calls the
// procedure with no word of its own, and sends WM_GETMINMAXINFO before any message that
// could carry the program's address. One window is open at a time.
Program* windowProgram = nullptr;

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (windowProgram == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  return windowProgram->WindowMessage(window, message, wParam, lParam);
}

}  // namespace

HRESULT Program::WinInit(HINSTANCE instance, int showCommand) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = GameWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_MAIN_ICON));
  windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(IDI_MAIN_ICON));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN_MENU);
  windowClass.lpszClassName = windowClassName;
  if (RegisterClassExA(&windowClass) == 0) return E_FAIL;

  windowProgram = this;
  int width = OuterWidth(windowScale);
  int height = OuterHeight(windowScale);
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Centred between the screen origin and the work area's far corner; the display
  // creation later pushes the window onto the work area if a task bar is left or top.
  int x = (work.right - width) / 2;
  int y = (work.bottom - height) / 2;

  HWND window = CreateWindowExA(0, windowClassName, windowTitle, windowStyle, x, y, width, height,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return E_FAIL;
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  mainWindow = window;
  appInstance = instance;
  return S_OK;
}

LRESULT Program::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Sent straight to the window, past the queue: they change what the keyboard's read
    // sees or where the picture goes, so the frames found quiet that came due run first.
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_DISPLAYCHANGE:
    case WM_WINDOWPOSCHANGING:
      CatchUpQuietFrames();
      break;
    default:
      break;
  }
  switch (message) {
    case WM_DESTROY:
      DestroyGame();
      PostQuitMessage(0);
      return 0;
    case WM_PAINT: {
      // The frames repaint the window; an uncovered part cannot wait for the picture to change.
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      RedrawNextFrame();
      return 0;
    }
    case WM_MOVE:
      if (display != nullptr) display->RefreshWindowRect();
      RedrawNextFrame();
      return 0;
    case WM_SIZE:
      isActive = (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) ? 0 : 1;
      if (display != nullptr) display->RefreshWindowRect();
      RedrawNextFrame();
      break;
    case WM_GETMINMAXINFO: {
      MINMAXINFO* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      POINT fixedSize = {OuterWidth(windowScale), OuterHeight(windowScale)};
      limits->ptMinTrackSize = fixedSize;
      limits->ptMaxTrackSize = fixedSize;
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDM_GAME_EXIT:
          PostMessageA(window, WM_CLOSE, 0, 0);
          return 0;
        case IDM_GAME_START:
          if (programSession != nullptr) programSession->StartCommand();
          AnswerInput();
          return 0;
        default:
          return DefWindowProcA(window, message, wParam, lParam);
      }
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
      if (programSession != nullptr) programSession->lastFrame = programSystem->Milliseconds();
      RedrawNextFrame();
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

Program::Program(System& system) : programSystem(&system), windowOutput(*this) {}

Program::~Program() {
  DestroyGame();
  if (windowProgram == this) windowProgram = nullptr;
}
