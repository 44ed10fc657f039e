#include "sdl/sdl_backend.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "game/layout.h"
#include "input/sdl_scancodes.h"
#include "sdl/display_scale.h"
#include "sdl/name_dialog_picture.h"
#include "sdl/name_field.h"
#include "sdl/record_folder.h"
#include "sdl/sdl_picture.h"
#include "session/session.h"

namespace {

constexpr const char* windowTitle = "Quorlenix Kavo v0.1b";
constexpr const char* errorCaption = "Quorlenix Kavo!!";
// While no gamepad is connected a new one is looked for at least this often, as the
// hot-plug events of some systems only come with a pump of the events.
constexpr uint32_t longestWait = 1000;

}  // namespace

SdlBackend::SdlBackend(const ProgramOptions& options, const TestOutputs& shots) : options(options), shots(shots) {}

SdlBackend::~SdlBackend() {
  session.reset();
  picture.reset();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  pads.CloseAll();
  SDL_Quit();
}

int SdlBackend::Fail(const char* text) {
  ShowMessage(text, errorCaption);
  return 1;  // the exit code of a program that failed
}

void SdlBackend::ShowMessage(const char* text, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, window);
}

void SdlBackend::WatchFailed(const std::string& why) {
  recording.NoteWatchFailed();
  ShowMessage(("The recording cannot be watched to its end:\n" + why).c_str(), errorCaption);
}

bool SdlBackend::OpenWindow() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // The picture is small and changes a few times a second: copied by the processor and put
  // in the window through shared memory it costs less than an OpenGL context, which on a
  // software OpenGL starts a thread per core, and SDL would make one only to ask whether the
  // OpenGL is a software one. The environment's SDL_RENDER_DRIVER still chooses another.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A game that sits on its title is no reason to keep the screensaver off.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  // No gamepad support is no reason not to play.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  scale = WindowScale(options.scale);
  window = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * PictureWidth,
                            scale * PictureHeight, SDL_WINDOW_SHOWN);
  if (window == nullptr) return false;
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return false;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  // Text arrives only while the name dialog asks for it.
  SDL_StopTextInput();
  return true;
}

void SdlBackend::StartSession() {
  session = std::make_unique<Session>(*picture, system, nullptr, nullptr, this);
  session->world.keyboard.Open(system);
  // A watched recording keeps the player's record file out of reach from before it loads.
  recording.Choose(*session, [this](const std::string& why) { WatchFailed(why); });
  session->LoadRecord();
  if (!shots.tracePath.empty()) session->trace = &trace;
  session->picture.drawEveryFrame = options.drawEveryFrame;
  session->Begin();
  session->lastFrame = SDL_GetTicks();
  session->pacer.Replan();
}

int SdlBackend::Run() {
  std::string error;
  if (!recording.Open(options, &error)) return Fail(error.c_str());
  // The record lives in the user's data folder; the names the player gave are absolute by now.
  const std::string folder = RecordFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!MakeFolders(folder) || chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "quorlenix-kavo: the record folder \"%s\" cannot be made; the record stays here\n",
                 folder.c_str());
  }
  if (!OpenWindow()) {
    std::fprintf(stderr, "quorlenix-kavo: %s\n", SDL_GetError());
    return Fail("WinInit Failed");
  }
  picture = std::make_unique<SdlPicture>(renderer, keys, hidden);
  if (!picture->Open()) {
    std::fprintf(stderr, "quorlenix-kavo: %s\n", SDL_GetError());
    return Fail("InitDirectDraw Failed. ");
  }
  StartSession();
  const int exitCode = Loop();
  if (!shots.tracePath.empty()) std::ofstream(shots.tracePath, std::ios::binary) << trace;
  // The session hands on what it recorded as it ends.
  session.reset();
  const bool watchFailed = recording.hasWatchFailed();
  if (!recording.Close(&error)) return Fail(error.c_str());
  return watchFailed ? 1 : exitCode;
}

int SdlBackend::Loop() {
  SDL_Event event;
  while (!closing) {
    if (hidden) {
      // No frame runs while nothing of the window can be seen.
      if (SDL_WaitEvent(&event) != 0) Handle(event);
      if (!hidden) session->pacer.Restart(SDL_GetTicks());
      continue;
    }
    const uint32_t now = SDL_GetTicks();
    const int32_t untilDue = static_cast<int32_t>(session->pacer.NextWake() - now);
    if (untilDue > 0) {
      const uint32_t wait = std::min<uint32_t>(static_cast<uint32_t>(untilDue), longestWait);
      if (SDL_WaitEventTimeout(&event, static_cast<int>(wait)) != 0) {
        // The frames found quiet that came due before the event run first, as they would
        // have at their time; after it the keys are read again.
        session->pacer.CatchUpQuiet(SDL_GetTicks());
        Handle(event);
      }
      continue;
    }
    session->pacer.Advance(now);
  }
  return 0;
}

void SdlBackend::AnswerInput() {
  if (session != nullptr) session->pacer.AnswerInput(SDL_GetTicks());
}

void SdlBackend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closing = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat != 0) break;
      keys.Press(GameScanCode(event.key.keysym.scancode));
      AnswerInput();
      break;
    case SDL_KEYUP:
      keys.Release(GameScanCode(event.key.keysym.scancode));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      pads.Added(event.cdevice.which);
      if (session != nullptr) session->pacer.Replan();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      pads.Removed(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      AnswerInput();
      break;
    default:
      break;
  }
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      if (!hidden) picture->Present();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      hidden = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      hidden = false;
      picture->Present();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused = false;
      keys.ReleaseAll();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closing = true;
      break;
    default:
      break;
  }
}

bool SdlBackend::WaitForEvent(uint32_t duration) {
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(duration)) != 0;
}

intptr_t SdlBackend::AskName(char name[NameLimit + 1]) {
  NameField field;
  const FramePicture under = picture->drawn();
  const auto draw = [&] { picture->DrawPicture(NameDialogPicture(under, field.bytes())); };
  const DialogButtonArea* pressed = nullptr;
  int answer = -1;
  keys.ReleaseAll();
  SDL_StartTextInput();
  draw();
  SDL_Event event;
  while (answer < 0 && SDL_WaitEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        closing = true;
        answer = 0;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          closing = true;
          answer = 0;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESTORED) {
          picture->Present();
        }
        break;
      case SDL_TEXTINPUT:
        field.Type(event.text.text);
        draw();
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
          answer = 1;
        } else if (event.key.keysym.sym == SDLK_ESCAPE) {
          answer = 0;
        } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
          field.Backspace();
          draw();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT) break;
        const int x = event.button.x / scale;
        const int y = event.button.y / scale;
        const DialogButtonArea* hovered = saveButtonArea.Contains(x, y)      ? &saveButtonArea
                                              : notSaveButtonArea.Contains(x, y) ? &notSaveButtonArea
                                                                                 : nullptr;
        // A button counts as the system's do: pressed and let go on it.
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          pressed = hovered;
        } else if (pressed != nullptr && pressed == hovered) {
          answer = pressed == &saveButtonArea ? 1 : 0;
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        Handle(event);
        break;
      default:
        break;
    }
  }
  SDL_StopTextInput();
  keys.ReleaseAll();
  if (answer < 0) return -1;
  if (answer == 1) {
    std::memcpy(name, field.bytes().c_str(), field.bytes().size() + 1);
  }
  return answer;
}

int SdlBackend::RunFrame(bool quiet) {
  const int flags = session->RunFrame(quiet);
  if (shots.wantShots() && shots.frames.count(session->framesRun) != 0) TakeShot();
  return flags;
}

bool SdlBackend::MayLookAhead() { return !shots.wantShots() && session->MayLookAhead(); }

int SdlBackend::LookAhead() { return session->LookAhead(); }

uint32_t SdlBackend::Now() { return session->Now(); }

bool SdlBackend::Stopped() { return session->Stopped(); }

void SdlBackend::TakeShot() {
  char number[16];
  std::snprintf(number, sizeof number, "%06d", session->framesRun);
  const std::string stem = shots.folder + "/";
  std::vector<uint8_t> rgba(PictureWidth * PictureHeight * 4);
  picture->pictureRaster().Draw(session->picture.shown(), rgba.data());
  SavePpm(rgba.data(), PictureWidth, PictureHeight, stem + "raster-" + number + ".ppm");
  SaveWindowShot(window, stem + "window-" + number + ".ppm");
  shots.frames.erase(session->framesRun);
}
