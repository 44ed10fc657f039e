#include "recording/world_replay.h"

#include "game/layout.h"

WorldReplay::WorldReplay(const std::string& text, const DialogAnswer* unanswered)
    : stream(text),
      reader(stream),
      frames(reader, unanswered),
      state(nullptr, nullptr, WellOriginX, WellOriginY),
      system(0, &frames) {
  reader.ReadHeader();
  frames.Begin(state.game);
}

bool WorldReplay::Step() {
  if (system.closed || !frames.Next(state.game, state.keyboard)) return false;
  system.ForgetDialogAnswer();
  state.Step(system);
  frames.Stepped();
  return true;
}
