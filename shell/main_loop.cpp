#include "shell/main_loop.h"

#include <windows.h>
#include <ddraw.h>
#include <mmsystem.h>

#include "display/display_device.h"
#include "game/game.h"
#include "presentation/screens.h"
#include "resources/resource_ids.h"
#include "shell/assets.h"
#include "shell/error_box.h"
#include "shell/recording_session.h"

namespace {

constexpr const char* windowClassName = "WindowedMode";
constexpr const char* windowTitle = "Quorlenix Kavo v0.1b";
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
constexpr int clientWidth = 255;
constexpr int clientHeight = 495;
constexpr int wellOriginX = 20;
constexpr int wellOriginY = 100;
constexpr uint32_t framePeriod = 16;
constexpr uint32_t exclusiveModePause = 10;
// Not in every SDK's headers; older systems refuse it and get the plain timer.
constexpr DWORD highResolutionTimerFlag = 0x00000002;

// The one timer that every wait between frames sleeps on.
class FrameTimer {
 public:
  void Open() {
    handle = CreateWaitableTimerExW(nullptr, nullptr, highResolutionTimerFlag, TIMER_ALL_ACCESS);
    if (handle != nullptr) return;
    // A plain timer follows the system tick, too coarse for 16 ms frames unless raised.
    handle = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    raisedResolution = timeBeginPeriod(1) == TIMERR_NOERROR;
  }

  void Close() {
    if (handle != nullptr) CloseHandle(handle);
    handle = nullptr;
    if (raisedResolution) timeEndPeriod(1);
    raisedResolution = false;
  }

  bool Arm(uint32_t duration) {
    if (handle == nullptr) return false;
    LARGE_INTEGER due;
    due.QuadPart = -10000LL * duration;  // relative, in 100 ns units
    return SetWaitableTimer(handle, &due, 0, nullptr, nullptr, FALSE) != 0;
  }

  HANDLE handle = nullptr;
  bool raisedResolution = false;
};

FrameTimer frameTimer;

uint32_t SystemMilliseconds() { return timeGetTime(); }

void WaitOnTimer(uint32_t duration) {
  if (frameTimer.Arm(duration)) {
    WaitForSingleObject(frameTimer.handle, INFINITE);
  } else {
    Sleep(duration);
  }
}

void WaitForFrameOrMessage(uint32_t duration) {
  if (frameTimer.Arm(duration)) {
    MsgWaitForMultipleObjectsEx(1, &frameTimer.handle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  } else {
    MsgWaitForMultipleObjectsEx(0, nullptr, duration, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

uint32_t MillisecondsSinceLastFrame() { return frameClock.milliseconds() - lastFrameTime; }

// Sleeps instead of spinning: the clock is only whole milliseconds, so a wait of the
// remaining count never ends a frame early, and an early wake-up waits again.
void WaitUntilFrameDue() {
  for (uint32_t elapsed = MillisecondsSinceLastFrame(); elapsed < framePeriod;
       elapsed = MillisecondsSinceLastFrame()) {
    frameClock.wait(framePeriod - elapsed);
  }
}

int OuterWidth() { return 2 * GetSystemMetrics(SM_CXFRAME) + clientWidth; }

int OuterHeight() {
  return 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU) +
         GetSystemMetrics(SM_CYCAPTION) + clientHeight;
}

LRESULT OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDM_GAME_EXIT:
      PostMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case IDM_GAME_START:
      OnStartCommand();
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

int RunMessageLoop() {
  for (;;) {
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      if (GetMessageA(&message, nullptr, 0, 0) == 0) return static_cast<int>(message.wParam);
      TranslateMessage(&message);
      DispatchMessageA(&message);
      continue;
    }
    if (!isActive) {
      WaitMessage();
      lastFrameTime = frameClock.milliseconds();
      continue;
    }
    uint32_t elapsed = MillisecondsSinceLastFrame();
    if (elapsed < framePeriod) {
      // Sleep until the frame is due or a message comes: polling here would spin a core.
      frameClock.waitForMessage(framePeriod - elapsed);
      continue;
    }
    if (FAILED(ProcessNextFrame())) {
      DestroyGame();
      ShowError(mainWindow, "ProcessNextFrame Failed. ");
      return 1;  // a failed frame ends the program as a failure
    }
  }
}

}  // namespace

FrameClock frameClock = {SystemMilliseconds, WaitOnTimer, WaitForFrameOrMessage};

HRESULT WinInit(HINSTANCE instance, int showCommand) {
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

  int width = OuterWidth();
  int height = OuterHeight();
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

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      DestroyGame();
      PostQuitMessage(0);
      return 0;
    case WM_MOVE:
      if (display != nullptr) display->RefreshWindowRect();
      return 0;
    case WM_SIZE:
      isActive = (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) ? 0 : 1;
      if (display != nullptr) display->RefreshWindowRect();
      break;
    case WM_GETMINMAXINFO: {
      MINMAXINFO* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      POINT fixedSize = {OuterWidth(), OuterHeight()};
      limits->ptMinTrackSize = fixedSize;
      limits->ptMaxTrackSize = fixedSize;
      return 0;
    }
    case WM_COMMAND:
      return OnCommand(window, message, wParam, lParam);
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
      lastFrameTime = frameClock.milliseconds();
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HRESULT ProcessNextFrame() {
  if (frameClock.milliseconds() == lastFrameTime) return S_OK;
  WaitUntilFrameDue();
  lastFrameTime = frameClock.milliseconds();

  if (!MoveSprite()) return S_OK;  // a watched recording has ended: its last frame stays

  HRESULT result = display->DirectDrawObject()->TestCooperativeLevel();
  if (result == DDERR_EXCLUSIVEMODEALREADYSET) {
    frameClock.wait(exclusiveModePause);
    return S_OK;
  }
  if (result == DDERR_WRONGMODE) {
    ReleaseAssets();
    return InitDirectDraw(mainWindow, appInstance, clientWidth, clientHeight);
  }
  if (FAILED(result)) return ShowErrorCode(mainWindow, "TestCooperativeLevel Failed", result);

  result = DisplayFrame();
  if (result == DDERR_SURFACELOST) {
    ReloadSprites();
    return S_OK;
  }
  if (FAILED(result)) return ShowErrorCode(mainWindow, "DisplayFrame Failed", result);
  return S_OK;
}

void CreateGame() {
  game = new Game(mainWindow, appInstance, wellOriginX, wellOriginY);
  game->LoadRecord();
}

void DestroyGame() {
  ReleaseAssets();
  if (game == nullptr) return;
  delete game;
  game = nullptr;
}

int RunProgram(HINSTANCE instance, int showCommand) {
  if (FAILED(WinInit(instance, showCommand))) {
    ShowError(mainWindow, "WinInit Failed");
    return 1;  // a failed start is not a success
  }
  if (FAILED(InitDirectDraw(mainWindow, appInstance, clientWidth, clientHeight))) {
    ShowError(mainWindow, "InitDirectDraw Failed. ");
    return 1;  // a failed start is not a success
  }
  CreateGame();
  BeginRecordingSession();

  frameTimer.Open();
  lastFrameTime = frameClock.milliseconds();
  int exitCode = RunMessageLoop();
  frameTimer.Close();
  return exitCode;
}
