#ifndef QK_SHELL_PROGRAM_H
#define QK_SHELL_PROGRAM_H

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/system.h"
#include "presentation/frame_picture.h"
#include "presentation/sprite_table.h"
#include "session/pacing.h"
#include "shell/program_options.h"
#include "shell/recording_session.h"
#include "shell/window_output.h"

class DisplayDevice;
class Keyboard;
class Session;
class Sprite;

// What a frame of the program did, beside the session's flags (SessionFrameFlags).
enum ProgramFrameFlags : int {
  ProgramFrameFailed = 4,  // the frame failed, which ends the program ("ProcessNextFrame Failed")
};

// The Windows program: its window, its display and sprites, its one session and the options
// it was started with. WinMain owns one; the tools and the tests make their own. It reaches the
// system only through the one it is handed.
class Program final : public FrameRunner {
 public:
  explicit Program(System& system);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The window (shell/game_window.cpp).
  HRESULT WinInit(HINSTANCE instance, int showCommand);
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // The display and everything that hangs on it, and the keyboard the set opens
  // (shell/assets.cpp).
  HRESULT InitDirectDraw(HWND window, HINSTANCE instance, int width, int height);
  void ReleaseAssets();
  HRESULT ReloadSprites();

  // Text, boxes and sprites on the back buffer of the display (shell/primitives.cpp). Each
  // call borrows the back buffer's drawing context and frees every GDI object it made before
  // it returns; 0 or a negative code.
  HRESULT DrawLabel(const char* text, int x, int y, int height, int width, int weight, COLORREF colour,
                    const char* faceName);
  HRESULT FillBox(int x, int y, int width, int height, int penWidth, COLORREF penColour, COLORREF brushColour);
  // A sprite at (x, y) of the back buffer, with its colour key if it has one.
  HRESULT DrawSpriteAt(int x, int y, Sprite* sprite);
  // Makes a picture's calls on the back buffer in their order, going on past a failed one as
  // a frame does; the result of the last call.
  HRESULT DrawPicture(const FramePicture& picture);

  // The session's lifetime (shell/game_lifetime.cpp): made before the asset set, which opens
  // its keyboard; its game loads the record after the asset set; both end together.
  void CreateSession();
  void CreateGame();
  void DestroyGame();
  // The session alone ended, the asset set left as it is.
  void EndSession();

  // The program's one frame, which the session's pacer runs when it is due: the session's
  // frame (the game's step, the display tested, the picture drawn when it changed, recovery;
  // shell/window_frames.cpp). A quiet frame reads no key. 0, or the failure that ends the
  // program ("ProcessNextFrame Failed"); flags, when given, the session's flags of the frame.
  HRESULT ProcessNextFrame(bool quiet, int* flags = nullptr);
  // The frames the look-ahead found quiet that are due now run, and the next frame reads the
  // keyboard again: before anything that changes what a read would see.
  void CatchUpQuietFrames();
  // A key going down, or the menu's Start: its frame runs at once when no frame has read for a step.
  void AnswerInput();
  // The window's picture is gone or stale: the next frame is drawn and presented whatever it shows.
  void RedrawNextFrame();

  // The --record FILE and --watch FILE around the session (shell/recording_session.cpp).
  bool OpenRecordingSession(const ProgramOptions& options, std::string* error);
  int CloseRecordingSession(int exitCode);

  // Start-up, message loop and shut-down (shell/main_loop.cpp); WinMain returns what this returns.
  int RunProgram(HINSTANCE instance, int showCommand);

  // The pacer's frames: each one is the program's frame, ProcessNextFrame. SessionFrameFlags
  // and ProgramFrameFailed.
  int RunFrame(bool quiet) override;
  bool MayLookAhead() override;
  int LookAhead() override;
  uint32_t Now() override;
  bool Stopped() override;

  // Where each entry of the sprite table is kept, in the table's order.
  Sprite** SpriteSlot(int index);

  // What the program reaches the system through.
  System* programSystem;
  ProgramOptions programOptions;
  HWND mainWindow = nullptr;
  HINSTANCE appInstance = nullptr;
  int isActive = 0;
  // The client area is this many times the game's picture; 1 unless the player asks.
  int windowScale = 1;
  // The program's one session, with the world whose game the window shows: CreateSession
  // makes it once the window exists, DestroyGame ends it.
  Session* programSession = nullptr;
  // The keyboard the asset set opens and closes: the program session's. Null in the tools,
  // whose keys come from a recording.
  Keyboard* assetKeyboard = nullptr;
  DisplayDevice* display = nullptr;
  Sprite* blockSprites[5] = {};
  Sprite* nextSprites[5] = {};
  Sprite* flashSprites[5] = {};
  Sprite* clearSprite = nullptr;
  // The window's output of the session's frames.
  WindowOutput windowOutput;
  // A frame has failed: no frame runs any more.
  bool frameFailed = false;
  RecordingSession recordingSession;

 private:
  int RunMessageLoop();
  int EndWithFailedFrame();
  HRESULT LoadAndApplyPalette();
};

#endif
