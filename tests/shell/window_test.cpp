// The program's window and its window procedure, on a real window.
#include <windows.h>

#include <string>

#include "display/display_device.h"
#include "display/sprite.h"
#include "game/game.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "resources/resource_ids.h"
#include "shell/program.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_program.h"

namespace {

// An item that cannot be read gives an empty string, because the buffer starts zeroed; a longer
// text is cut to 63 characters and still ends in a NUL.
std::string MenuItemText(HMENU menu, UINT position) {
  char text[64] = {};
  GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

// The message number is both ends of the filter, so other queued messages stay where they are. The
// call does not wait, and taken holds a message only when the result is true.
bool TakePostedMessage(HWND window, UINT message, MSG* taken) {
  return PeekMessageA(taken, window, message, message, PM_REMOVE) != 0;
}

using WindowTest = ProgramWindowTest;

TEST_F(WindowTest, WinInitMakesTheCentredFixedWindowWithItsMenuAndIcons) {
  // The fixture has made the window before the body runs. The handle is asserted because
  // everything below reads through it.
  ASSERT_NE(program.mainWindow, nullptr);
  EXPECT_EQ(program.appInstance, GetModuleHandleA(nullptr));

  char text[64] = {};
  GetClassNameA(program.mainWindow, text, sizeof text);
  EXPECT_STREQ(text, "WindowedMode");
  GetWindowTextA(program.mainWindow, text, sizeof text);
  EXPECT_STREQ(text, "Quorlenix Kavo v0.1b");

  const LONG style = GetWindowLongA(program.mainWindow, GWL_STYLE);
  // WS_CAPTION is itself two bits, so the masked style is compared with the whole mask; a plain
  // non-zero test would pass with only one of them set. Style bits outside the mask are not
  // judged.
  const LONG wanted = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_VISIBLE;
  EXPECT_EQ(style & wanted, wanted);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);

  // The icons are read from the window class, so an icon set on the window alone would not satisfy
  // these lines.
  EXPECT_NE(GetClassLongPtrA(program.mainWindow, GCLP_HICON), 0);
  EXPECT_NE(GetClassLongPtrA(program.mainWindow, GCLP_HICONSM), 0);

  // The class menu is attached although CreateWindowExA was given none.
  HMENU bar = GetMenu(program.mainWindow);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(MenuItemText(bar, 0), "Game");
  HMENU gameMenu = GetSubMenu(bar, 0);
  ASSERT_NE(gameMenu, nullptr);
  // The exact count makes an added item fail here, and the two positions read below are then known
  // to exist.
  ASSERT_EQ(GetMenuItemCount(gameMenu), 2);
  EXPECT_EQ(GetMenuItemID(gameMenu, 0), static_cast<UINT>(IDM_GAME_START));
  EXPECT_EQ(MenuItemText(gameMenu, 0), "Start    F1");
  EXPECT_EQ(GetMenuItemID(gameMenu, 1), static_cast<UINT>(IDM_GAME_EXIT));
  EXPECT_EQ(MenuItemText(gameMenu, 1), "Exit     ESC");

  // Centred between the screen origin and the work area's bottom-right corner.
  RECT work;
  // Only the right and bottom edges of the work area are used. With a right edge of 1920 and an
  // outer width of 400 the window must start at 760, even if a taskbar on the left moves work.left
  // away from 0.
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT frame;
  GetWindowRect(program.mainWindow, &frame);
  EXPECT_EQ(frame.right - frame.left, ExpectedOuterWidth());
  EXPECT_EQ(frame.bottom - frame.top, ExpectedOuterHeight());
  EXPECT_EQ(frame.left, (work.right - ExpectedOuterWidth()) / 2);
  EXPECT_EQ(frame.top, (work.bottom - ExpectedOuterHeight()) / 2);

  // Showing the window brought the first WM_SIZE, which lets frames run.
  EXPECT_EQ(program.isActive, 1);
}

TEST_F(WindowTest, TrackSizeIsFixedSoTheWindowCannotBeResized) {
  MINMAXINFO limits;
  // The fill gives the whole structure a known non-zero pattern, so a field the window procedure
  // leaves alone can be told from one it sets to zero.
  FillMemory(&limits, sizeof limits, 0x5A);
  const MINMAXINFO before = limits;
  EXPECT_EQ(SendMessageA(program.mainWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)), 0);
  EXPECT_EQ(limits.ptMinTrackSize.x, ExpectedOuterWidth());
  EXPECT_EQ(limits.ptMinTrackSize.y, ExpectedOuterHeight());
  EXPECT_EQ(limits.ptMaxTrackSize.x, ExpectedOuterWidth());
  EXPECT_EQ(limits.ptMaxTrackSize.y, ExpectedOuterHeight());
  // One coordinate from each of the other three points is compared with the copy: the answer may
  // set the track sizes only.
  EXPECT_EQ(limits.ptMaxSize.x, before.ptMaxSize.x);
  EXPECT_EQ(limits.ptMaxPosition.y, before.ptMaxPosition.y);
  EXPECT_EQ(limits.ptReserved.x, before.ptReserved.x);

  // The system clamps every size change of a sizing-border window to the track size.
  RECT frame;
  GetWindowRect(program.mainWindow, &frame);
  // The two zeros are no position, since SWP_NOMOVE makes the call ignore them. The 80 and 60
  // extra pixels must be refused.
  SetWindowPos(program.mainWindow, nullptr, 0, 0, ExpectedOuterWidth() + 80, ExpectedOuterHeight() + 60,
               SWP_NOMOVE | SWP_NOZORDER);
  RECT after;
  GetWindowRect(program.mainWindow, &after);
  EXPECT_EQ(after.right - after.left, frame.right - frame.left);
  EXPECT_EQ(after.bottom - after.top, frame.bottom - frame.top);
}

TEST_F(WindowTest, SizeMessagesStopFramesOnlyWhenMinimisedOrHidden) {
  // The expected values alternate 0, 1, 0, 1, 0, 1, and the window starts active, so each message
  // has to change isActive. A kind that was ignored would fail on its own row; SIZE_MAXHIDE comes
  // twice to bring the value back to 0.
  const struct {
    WPARAM kind;
    int active;
  } cases[] = {
      {SIZE_MINIMIZED, 0}, {SIZE_RESTORED, 1}, {SIZE_MAXHIDE, 0},
      {SIZE_MAXIMIZED, 1}, {SIZE_MAXHIDE, 0},  {SIZE_MAXSHOW, 1},
  };
  for (const auto& c : cases) {
    SendMessageA(program.mainWindow, WM_SIZE, c.kind, MAKELPARAM(PictureWidth, PictureHeight));
    EXPECT_EQ(program.isActive, c.active) << "size kind " << c.kind;
  }

  // The system's own minimise and restore send the same messages.
  ShowWindow(program.mainWindow, SW_MINIMIZE);
  EXPECT_EQ(program.isActive, 0);
  ShowWindow(program.mainWindow, SW_RESTORE);
  EXPECT_EQ(program.isActive, 1);
}

TEST_F(WindowTest, MovingTheWindowMovesTheDisplaysTargetRectangle) {
  StartGame();
  const struct {
    int x;
    // A rectangle worked out once and then kept would fail at the second position at the latest.
    int y;
  } positions[] = {{120, 40}, {300, 90}};
  for (const auto& position : positions) {
    // The position given here is that of the outer frame, while windowRect covers the client area.
    // The expected corner is therefore client point (0, 0) converted to screen coordinates, which
    // takes in the caption, menu and border.
    SetWindowPos(program.mainWindow, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    POINT origin = {0, 0};
    ClientToScreen(program.mainWindow, &origin);
    EXPECT_EQ(program.display->windowRect.left, origin.x);
    EXPECT_EQ(program.display->windowRect.top, origin.y);
    EXPECT_EQ(program.display->windowRect.right - program.display->windowRect.left, PictureWidth);
    EXPECT_EQ(program.display->windowRect.bottom - program.display->windowRect.top, PictureHeight);
  }
}

TEST_F(WindowTest, StartCommandStartsAGameOnlyOnTheTitleScreen) {
  program.CreateGame();
  const struct {
    GameState before;
    GameState after;
    bool reset;
  } cases[] = {
      {Title, Falling, true},
      {Falling, Falling, false},
      {Clearing, Clearing, false},
      {GameOver, GameOver, false},
  };
  for (const auto& c : cases) {
    ProgramGame()->state = c.before;
    // The 700 is a marker: a real start sets the score to 0, so a command that should do nothing
    // is caught even when the state looks right. The same game object serves all four rows, so
    // both fields are set anew.
    ProgramGame()->score = 700;
    EXPECT_EQ(SendMessageA(program.mainWindow, WM_COMMAND, MAKEWPARAM(IDM_GAME_START, 0), 0), 0);
    EXPECT_EQ(ProgramGame()->state, c.after) << "from state " << c.before;
    EXPECT_EQ(ProgramGame()->score, c.reset ? 0 : 700) << "from state " << c.before;
  }
  MSG posted;
  EXPECT_FALSE(TakePostedMessage(program.mainWindow, WM_CLOSE, &posted));
}

TEST_F(WindowTest, ExitCommandPostsCloseAndOtherCommandsDoNothing) {
  program.CreateGame();
  MSG posted;
  EXPECT_EQ(SendMessageA(program.mainWindow, WM_COMMAND, MAKEWPARAM(12345, 0), 0), 0);
  EXPECT_FALSE(TakePostedMessage(program.mainWindow, WM_CLOSE, &posted));
  // The game is on the title, where a command mistaken for Start would have moved it to Falling.
  EXPECT_EQ(ProgramGame()->state, Title);

  // Only the low 16 bits name the command; a notification code above them changes nothing.
  EXPECT_EQ(SendMessageA(program.mainWindow, WM_COMMAND, MAKEWPARAM(IDM_GAME_EXIT, 1), 0), 0);
  EXPECT_TRUE(IsWindow(program.mainWindow)) << "the close is posted, not done at once";
  // Taking the message out of the queue also keeps a later message loop from closing the window
  // with it.
  EXPECT_TRUE(TakePostedMessage(program.mainWindow, WM_CLOSE, &posted));
  EXPECT_EQ(posted.wParam, 0u);
  EXPECT_EQ(posted.lParam, 0);
}

TEST_F(WindowTest, EndOfMenuOrMoveLoopRestartsTheFrameClock) {
  program.CreateSession();
  for (UINT message : {WM_EXITMENULOOP, WM_EXITSIZEMOVE}) {
    // The 5 must be overwritten, and the clock differs for each message: 77530 for WM_EXITMENULOOP
    // and 77562 for WM_EXITSIZEMOVE. A value left from the first pass cannot satisfy the second.
    program.programSession->lastFrame = 5;
    ControlledClock::now = 77000 + message;
    SendMessageA(program.mainWindow, message, 0, 0);
    EXPECT_EQ(program.programSession->lastFrame, 77000u + message) << "message " << message;
  }
}

// DestroyWindow sends no WM_CLOSE, so the second case shows that the release hangs on the
// destruction of the window and not on the close request.
TEST_F(WindowTest, DestroyingTheWindowReleasesEverythingAndQuitsWithZero) {
  const struct {
    const char* how;
    void (*close)(HWND window);
  } cases[] = {
      {"the close box", [](HWND window) { SendMessageA(window, WM_CLOSE, 0, 0); }},
      {"DestroyWindow", [](HWND window) { DestroyWindow(window); }},
  };
  for (const auto& c : cases) {
    // The first pass uses the fixture's window; the second finds it destroyed and makes another.
    // The class has to be unregistered first, because registering the same name again would fail.
    if (program.mainWindow == nullptr || !IsWindow(program.mainWindow)) {
      DrainMessages();
      UnregisterClassA("WindowedMode", GetModuleHandleA(nullptr));
      ASSERT_EQ(program.WinInit(GetModuleHandleA(nullptr), SW_SHOWNORMAL), S_OK);
    }
    StartGame();
    c.close(program.mainWindow);
    EXPECT_FALSE(IsWindow(program.mainWindow)) << c.how;
    EXPECT_EQ(ProgramGame(), nullptr) << c.how;
    EXPECT_EQ(program.display, nullptr) << c.how;
    EXPECT_EQ(program.assetKeyboard, nullptr) << c.how;
    EXPECT_EQ(program.clearSprite, nullptr) << c.how;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(program.blockSprites[i], nullptr) << c.how;
      EXPECT_EQ(program.nextSprites[i], nullptr) << c.how;
      EXPECT_EQ(program.flashSprites[i], nullptr) << c.how;
    }
    MSG quit;
    // WM_QUIT belongs to the thread and not to a window, hence the null handle, and its wParam is
    // the exit code. It must be removed, or it would still be waiting when the next pass looks for
    // its own.
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << c.how;
    EXPECT_EQ(quit.wParam, 0u) << c.how;
  }
  program.DestroyGame();  // a second release does nothing
  EXPECT_EQ(ProgramGame(), nullptr);
}

}  // namespace
