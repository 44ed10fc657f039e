/*
 * Runs a recording frame by frame on its own world. Step takes the start command and keys from
 * frames, steps the world with the nested system, and lets the hook look on at three points; the
 * nested system passes dialogs back to the same frames.
 */
#include "recording/world_replay.h"

#include <cstring>

#include "game/layout.h"

namespace {

size_t NameLength(const char name[NameLimit + 1]) {
  const void* end = std::memchr(name, '\0', NameLimit);
  return end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - name) : NameLimit;
}

}  // namespace

WorldReplay::WorldReplay(const std::string& text, const DialogAnswer* unanswered)
    : stream(text),
      reader(stream),
      frames(reader, unanswered),
      state(nullptr, nullptr, WellOriginX, WellOriginY),
      system(*this),
      answered(false),
      lastAnswer{0, ""},
      hook(nullptr),
      stoppedByHook(false) {
  // The header is read before Begin and before any frame.
  reader.ReadHeader();
  frames.Begin(state.game);
}

bool WorldReplay::Step() {
  if (system.closed || stoppedByHook) return false;
  // Asked before anything of the frame is read, so a stop falls between frames; stoppedByHook then
  // makes later calls return false too.
  if (hook != nullptr && !hook->BeforeFrame(state)) {
    stoppedByHook = true;
    return false;
  }
  if (!frames.ReadStart(state.game)) return false;
  if (hook != nullptr) hook->StartGiven(state, frames.frame());
  frames.GiveKeys(state.keyboard);
  // Cleared before the step, which may set it through ShowNameDialog, so an earlier frame's answer
  // is not reported again.
  answered = false;
  state.Step(system);
  frames.Stepped();
  if (hook != nullptr) hook->Stepped(state, frames.frame(), dialogAnswer());
  return true;
}

intptr_t WorldReplay::ReplaySystem::ShowNameDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  const intptr_t result = replay.frames.AnswerDialog(name);
  replay.answered = true;
  replay.lastAnswer = DialogAnswer{static_cast<int>(result), result == 1 ? std::string(name, NameLength(name)) : ""};
  return result;
}
