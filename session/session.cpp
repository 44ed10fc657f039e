#include "session/session.h"

#include <cstring>
#include <utility>

#include "game/game.h"
#include "game/layout.h"
#include "game/trace_line.h"
#include "input/keyboard.h"
#include "session/look_ahead.h"

namespace {

// How the quiet frames see the keyboard: as the last read saw it.
IdleRead IdleReadOf(const Keyboard& keyboard) { return keyboard.lastReadFailed ? IdleRead::Failed : IdleRead::Empty; }

// A quiet frame's system: its keyboard read gives what the look-ahead assumed, and no gamepad.
class QuietSystem final : public ForwardingSystem {
 public:
  QuietSystem(System& system, IdleRead read) : ForwardingSystem(system), read(read) {}
  KeyRead ReadKeyboard(uint8_t snapshot[256]) override {
    if (read == IdleRead::Failed) return KeyRead::Failed;
    std::memset(snapshot, 0, 256);
    return KeyRead::Read;
  }
  bool ReadGamepad(GamepadState* state) override {
    *state = GamepadState{};
    return false;
  }

 private:
  IdleRead read;
};

}  // namespace

bool KeyboardIdle(const Keyboard& keyboard) {
  // A gamepad wakes nothing when pressed: while one is connected every frame reads it.
  if (keyboard.GamepadConnected()) return false;
  for (int key = 0; key < 256; ++key) {
    if (keyboard.states[key] != Up) return false;
  }
  if (keyboard.lastReadFailed) return true;
  for (int key = 0; key < 256; ++key) {
    if (keyboard.snapshot[key] != 0) return false;
  }
  return true;
}

Session::Session(SessionOutput& output, System& system, WindowHandle window, InstanceHandle instance,
                 FrameRunner* runner)
    : world(window, instance, WellOriginX, WellOriginY),
      pacer(runner != nullptr ? *runner : *this, lastFrame),
      output(output),
      handedSystem(system) {}

Session::~Session() {
  // What a recorded session wrote is handed on before its stream is closed.
  if (recorded) recorded->Flush();
}

void Session::Record(std::ostream& out) {
  recorded = std::make_unique<RecordedPlay>(out);
  input = &recorded->input();
}

void Session::Watch(const std::string& text, uint32_t closeAfterEnd, WatchReport report) {
  watched = std::make_unique<WatchedRecording>(text, closeAfterEnd, std::move(report), handedSystem);
  input = watched.get();
  lookAhead = false;
}

void Session::Replay(RecordingReader& reader, const DialogAnswer* unanswered) {
  replayed = std::make_unique<RecordingPlayer>(reader, unanswered);
  input = replayed.get();
  lookAhead = false;
}

System& Session::system() { return watched ? watched->system() : handedSystem; }

void Session::LoadRecord() { world.game.LoadRecord(system()); }

void Session::Begin() {
  if (recorded) recorded->Begin(world.game);
  if (watched) watched->Begin(world.game);
  if (replayed) replayed->Begin(world.game);
}

int Session::RunFrame(bool quiet) {
  if (!Step(quiet)) {
    ShowLastAgain();
    return 0;
  }
  return SessionFrameRan | Draw(quiet);
}

bool Session::Step(bool quiet) {
  // A game's end may show the name dialog over the picture.
  if (world.game.state == GameOver) picture.Invalidate();
  bool ran;
  if (quiet) {
    QuietSystem quietSystem(system(), IdleReadOf(world.keyboard));
    ran = MoveSprite(world, input, quietSystem);
  } else {
    ran = MoveSprite(world, input, system());
  }
  if (!ran) return false;
  ++framesRun;
  if (trace != nullptr) *trace += TraceLine(world.game, framesRun) + '\n';
  return true;
}

int Session::Draw(bool quiet) {
  // A quiet frame was predicted to show the picture already shown: the display is asked
  // only when it does not.
  if (quiet) return DrawIfChanged(true);
  if (!output.DisplayReady()) {
    picture.Invalidate();
    return 0;
  }
  return DrawIfChanged(false);
}

int Session::DrawIfChanged(bool askDisplay) {
  if (!output.PictureKept()) picture.Invalidate();
  if (!picture.ComposeFrame(world)) return 0;
  if (askDisplay && !output.DisplayReady()) {
    picture.Invalidate();
    return 0;
  }
  // Until the drawing is shown, the screen holds neither picture.
  picture.Invalidate();
  if (!output.DrawPicture(picture.frame())) return 0;
  picture.MarkShown();
  return SessionPictureDrawn;
}

void Session::ShowLastAgain() {
  if (picture.isShown() && !picture.drawEveryFrame) return;
  if (output.ShowLastAgain() && !picture.drawEveryFrame) picture.MarkShownAgain();
}

void Session::StartCommand() { OnStartCommand(world.game, input); }

bool Session::MayLookAhead() {
  return lookAhead && !picture.drawEveryFrame && picture.isShown() && !output.InputPending() &&
         KeyboardIdle(world.keyboard);
}

int Session::LookAhead() {
  return FramesUntilPictureChanges(world, picture, IdleReadOf(world.keyboard), LookAheadFrames,
                                   system().Milliseconds());
}

uint32_t Session::Now() { return system().Milliseconds(); }

bool Session::Stopped() { return output.Stopped(); }
