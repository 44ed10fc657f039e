#include "shell/main_loop.h"

#include <windows.h>
#include <ddraw.h>
#include <mmsystem.h>

#include "display/display_device.h"
#include "platform/platform.h"
#include "game/game.h"
#include "game/layout.h"
#include "resources/resource_ids.h"
#include "shell/assets.h"
#include "shell/dpi_scale.h"
#include "shell/error_box.h"
#include "shell/frame_step.h"
#include "shell/program_options.h"
#include "shell/recording_session.h"
#include "shell/screens.h"
#include "session/pacing.h"
#include "session/session_frames.h"

namespace {

constexpr const char* windowClassName = "WindowedMode";
constexpr const char* windowTitle = "Quorlenix Kavo v0.1b";
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

// The system tick is too coarse for 16 ms frames unless raised; it is raised while the
// loop runs.
bool raisedTimerResolution = false;

uint32_t MillisecondsSinceLastFrame() { return platform.milliseconds() - lastFrameTime; }

// Sleeps instead of spinning: the clock is only whole milliseconds, so a wait of the
// remaining count never ends a frame early, and an early wake-up waits again.
void WaitUntilFrameDue() {
  for (uint32_t elapsed = MillisecondsSinceLastFrame(); elapsed < StepMilliseconds;
       elapsed = MillisecondsSinceLastFrame()) {
    platform.sleepMilliseconds(StepMilliseconds - elapsed);
  }
}

int OuterWidth(int scale = windowScale) { return 2 * GetSystemMetrics(SM_CXFRAME) + scale * PictureWidth; }

int OuterHeight(int scale = windowScale) {
  return 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU) +
         GetSystemMetrics(SM_CYCAPTION) + scale * PictureHeight;
}

void AnswerInput();

LRESULT OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDM_GAME_EXIT:
      PostMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case IDM_GAME_START:
      OnStartCommand();
      AnswerInput();
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The window's part of a frame: the display, the drawing when the picture changed, recovery.
class WindowFrames final : public FrameOutput {
 public:
  int ShowFrame(bool quiet) override {
    // A quiet frame leaves the picture as it is: the display is tested at the next frame
    // that draws, and any change to it comes as a message, which ends the quiet frames.
    if (quiet && !ComposeWindowFrame()) {
      result = S_OK;
      return 0;
    }
    if (FAILED(result = ::ShowFrame(quiet))) failed = true;
    return 0;
  }
  int ShowNoFrame() override {
    // A watched recording has ended: its last frame stays, shown again after a paint.
    if (ShowLastFrameAgain() == DDERR_SURFACELOST) ReloadSprites();
    result = S_OK;
    return 0;
  }
  // The window's keys reach the game through the device alone.
  bool InputPending() override { return false; }
  bool Stopped() override { return failed || !isActive || game == nullptr || display == nullptr; }

  HRESULT result = S_OK;
  bool failed = false;
};

WindowFrames windowFrames;
SessionFrames sessionFrames(windowFrames);
Pacer pacer(sessionFrames, lastFrameTime);

}  // namespace

void CatchUpQuietFrames() { pacer.CatchUpQuiet(platform.milliseconds()); }

namespace {

// A key going down, or the menu's Start: its frame runs at once when no frame has read for a step.
void AnswerInput() { pacer.AnswerInput(platform.milliseconds()); }

int EndWithFailedFrame() {
  DestroyGame();
  ShowError(mainWindow, "ProcessNextFrame Failed. ");
  return 1;  // a failed frame ends the program as a failure
}

int RunMessageLoop() {
  // False only when a wait has just ended with no message in the queue.
  bool messagesMayWait = true;
  for (;;) {
    MSG message;
    if (messagesMayWait && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      // The frames found quiet that came due before the message run first, as they would
      // have at their time; after it the keyboard is read again.
      CatchUpQuietFrames();
      if (windowFrames.failed) return EndWithFailedFrame();
      TranslateMessage(&message);
      DispatchMessageA(&message);
      if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) AnswerInput();
      continue;
    }
    messagesMayWait = true;
    if (!isActive) {
      WaitMessage();
      lastFrameTime = platform.milliseconds();
      pacer.Replan();
      continue;
    }
    const uint32_t now = platform.milliseconds();
    const int32_t untilDue = static_cast<int32_t>(pacer.NextWake() - now);
    if (untilDue > 0) {
      // Sleep until the frame is due or a message comes: polling here would spin a core.
      messagesMayWait = platform.waitForMessage(static_cast<uint32_t>(untilDue));
      continue;
    }
    pacer.Advance(now);
    if (windowFrames.failed) return EndWithFailedFrame();
    // Straight to the wait, which ends at once for a message that came during the frame.
    messagesMayWait = !isActive || static_cast<int32_t>(pacer.NextWake() - platform.milliseconds()) <= 0;
  }
}

}  // namespace

int FittingScale(int wanted) {
  RECT work;
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) return 1;
  int scale = wanted;
  while (scale > 1 && (OuterWidth(scale) > work.right - work.left || OuterHeight(scale) > work.bottom - work.top)) {
    --scale;
  }
  return scale;
}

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
      POINT fixedSize = {OuterWidth(), OuterHeight()};
      limits->ptMinTrackSize = fixedSize;
      limits->ptMaxTrackSize = fixedSize;
      return 0;
    }
    case WM_COMMAND:
      return OnCommand(window, message, wParam, lParam);
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
      lastFrameTime = platform.milliseconds();
      RedrawNextFrame();
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HRESULT ProcessNextFrame() {
  if (platform.milliseconds() == lastFrameTime) return S_OK;
  WaitUntilFrameDue();
  lastFrameTime = platform.milliseconds();

  sessionFrames.RunFrame(false);
  return windowFrames.result;
}

void CreateGame() {
  game = new Game(mainWindow, appInstance, WellOriginX, WellOriginY);
  game->LoadRecord();
}

void DestroyGame() {
  ReleaseAssets();
  if (game == nullptr) return;
  delete game;
  game = nullptr;
}

int RunProgram(HINSTANCE instance, int showCommand) {
  windowScale = FittingScale(WantedScale(programOptions.scale));
  if (FAILED(WinInit(instance, showCommand))) {
    ShowError(mainWindow, "WinInit Failed");
    return 1;  // a failed start is not a success
  }
  if (FAILED(InitDirectDraw(mainWindow, appInstance, PictureWidth, PictureHeight))) {
    ShowError(mainWindow, "InitDirectDraw Failed. ");
    return 1;  // a failed start is not a success
  }
  CreateGame();
  drawEveryFrame = programOptions.drawEveryFrame;
  RedrawNextFrame();
  BeginRecordingSession();
  // A watched recording's frames are not the player's keys: each is read at its time.
  sessionFrames.lookAhead = lookAheadWhenIdle && programOptions.watchPath.empty();
  windowFrames = WindowFrames();
  pacer.Replan();

  raisedTimerResolution = timeBeginPeriod(1) == TIMERR_NOERROR;
  lastFrameTime = platform.milliseconds();
  int exitCode = RunMessageLoop();
  if (raisedTimerResolution) timeEndPeriod(1);
  raisedTimerResolution = false;
  return exitCode;
}
