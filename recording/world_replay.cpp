#include "recording/world_replay.h"

#include "game/layout.h"

WorldReplay::WorldReplay(const std::string& text, const DialogAnswer* unanswered)
    : stream(text),
      reader(stream),
      frames(reader, unanswered),
      state(nullptr, nullptr, WellOriginX, WellOriginY),
      system(0, &frames),
      hook(nullptr),
      stoppedByHook(false) {
  reader.ReadHeader();
  frames.Begin(state.game);
}

bool WorldReplay::Step() {
  if (system.closed || stoppedByHook) return false;
  if (hook != nullptr && !hook->BeforeFrame(state)) {
    stoppedByHook = true;
    return false;
  }
  if (!frames.ReadStart(state.game)) return false;
  if (hook != nullptr) hook->StartGiven(state, frames.frame());
  frames.GiveKeys(state.keyboard);
  system.ForgetDialogAnswer();
  state.Step(system);
  frames.Stepped();
  if (hook != nullptr) hook->Stepped(state, frames.frame(), dialogAnswer());
  return true;
}
