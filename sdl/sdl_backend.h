#ifndef QK_SDL_SDL_BACKEND_H
#define QK_SDL_SDL_BACKEND_H

#include <SDL.h>

#include <memory>
#include <string>

#include "sdl/sdl_gamepads.h"
#include "sdl/sdl_keys.h"
#include "sdl/sdl_system.h"
#include "sdl/window_shots.h"
#include "session/pacing.h"
#include "shell/program_options.h"
#include "shell/recording_session.h"

class Session;
class SdlPicture;

// The native program: one window with its picture, keyboard and gamepads, the system the
// session reaches them through, the session it shows, and the loop that sleeps until the
// session's next due frame or an event.
class SdlBackend final : public SdlSystemHost, public FrameRunner {
 public:
  SdlBackend(const ProgramOptions& options, const TestOutputs& shots);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Start-up, the loop and shut-down; the program's exit code.
  int Run();

  intptr_t AskName(char name[NameLimit + 1]) override;
  void ShowMessage(const char* text, const char* caption) override;
  void RequestClose() override { closing = true; }
  KeyRead ReadKeys(uint8_t snapshot[256]) override { return keys.Read(snapshot); }
  bool ReadGamepad(GamepadState* state) override { return pads.Read(state, focused); }
  bool WaitForEvent(uint32_t duration) override;

  // The pacer's frames: the session's, each followed by a shot when the tests ask for one.
  int RunFrame(bool quiet) override;
  bool MayLookAhead() override;
  int LookAhead() override;
  uint32_t Now() override;
  bool Stopped() override;

 private:
  bool OpenWindow();
  void StartSession();
  int Loop();
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void AnswerInput();
  void WatchFailed(const std::string& why);
  void TakeShot();
  int Fail(const char* text);

  ProgramOptions options;
  TestOutputs shots;
  RecordingSession recording;
  SdlKeys keys;
  SdlGamepads pads;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  int scale = 1;
  bool closing = false;
  bool hidden = false;
  bool focused = true;
  std::string trace;
  // Declared before the session, which reaches it until its end.
  SdlSystem system{*this};
  std::unique_ptr<SdlPicture> picture;
  std::unique_ptr<Session> session;
};

#endif
