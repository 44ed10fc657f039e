/*
 * Runs frames on a fixed grid: lastFrame moves by whole steps, so a late call does not shift the
 * grid. After a frame that read input, Plan stores how many quiet frames may follow. Advance and
 * CatchUpQuiet use up that count, and NextWake turns it into the time to sleep until.
 */
#include "session/pacing.h"

namespace {
// The signed difference keeps the test right when the millisecond clock wraps past zero.
bool Due(uint32_t lastFrame, uint32_t now) { return static_cast<int32_t>(now - lastFrame) >= static_cast<int32_t>(StepMilliseconds); }
}  // namespace

int Pacer::Advance(uint32_t now) {
  int flags = 0;
  int frames = 0;
  while (!runner.Stopped() && Due(lastFrame, now)) {
    lastFrame += StepMilliseconds;
    if (quietFrames > 0) {
      --quietFrames;
      flags |= runner.RunFrame(true);
      continue;
    }
    const uint32_t before = runner.Now();
    flags |= runner.RunFrame(false);
    ++frames;
    const uint32_t after = runner.Now();
    lastReadFrame = after;
    if (after - before >= CatchUpFrames * StepMilliseconds) {
      // The frame waited (the pause after a game, the name dialog): the next is due at once.
      lastFrame = after - StepMilliseconds;
      quietFrames = 0;
      return flags;
    }
    Plan();
    // Quiet frames are not counted in frames, so a long quiet run is never cut short here.
    if (frames >= CatchUpFrames && Due(lastFrame, now)) {
      // A stall (a machine that slept, a window dragged): the frames behind are dropped.
      lastFrame = now;
      quietFrames = 0;
      break;
    }
  }
  return flags;
}

uint32_t Pacer::NextWake() {
  if (quietFrames > 0 && !runner.MayLookAhead()) quietFrames = 0;
  // With 3 quiet frames this is lastFrame + 64: those three and the reading frame run together.
  return lastFrame + StepMilliseconds * static_cast<uint32_t>(quietFrames + 1);
}

int Pacer::CatchUpQuiet(uint32_t now) {
  int flags = 0;
  while (quietFrames > 0 && !runner.Stopped() && Due(lastFrame, now)) {
    lastFrame += StepMilliseconds;
    --quietFrames;
    flags |= runner.RunFrame(true);
  }
  quietFrames = 0;
  return flags;
}

void Pacer::AnswerInput(uint32_t now) {
  if (runner.Stopped() || Due(lastFrame, now) || !Due(lastReadFrame, now)) return;
  lastFrame = now - StepMilliseconds;
  quietFrames = 0;
}

void Pacer::Restart(uint32_t now) {
  lastFrame = now - StepMilliseconds;
  quietFrames = 0;
}

// LookAhead counts the changing frame too, so 1 leaves no quiet frame.
void Pacer::Plan() { quietFrames = runner.MayLookAhead() ? runner.LookAhead() - 1 : 0; }
