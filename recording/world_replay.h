#ifndef QK_RECORDING_WORLD_REPLAY_H
#define QK_RECORDING_WORLD_REPLAY_H

#include <istream>
#include <sstream>
#include <string>

#include "game/world.h"
#include "recording/recorded_frames.h"
#include "recording/recording_reader.h"

// What a caller of a replay sees between its frames. Each call has the replay's world as it
// stands at that point.
class ReplayHook {
 public:
  virtual ~ReplayHook() = default;
  // Before a frame is read: false stops the replay here, between frames (a deadline, a
  // shutdown), and stopped() then says so.
  virtual bool BeforeFrame(const World&) { return true; }
  // The frame read and its start command given, before its keys.
  virtual void StartGiven(const World&, const RecordedFrame&) {}
  // After the frame's step; answer: the name dialog's answer in it, null when none showed.
  virtual void Stepped(const World&, const RecordedFrame&, const DialogAnswer* /*answer*/) {}
};

// A recording's text replayed on a world of its own, with no process-global state and no
// system call: the record file is neither read nor written, the name dialog is answered from
// the recording, the pause after a game passes on a clock of the replay's own, and the
// window's close is only noted. Any number may run at once, on any threads; each frame's
// world can be read (and composed) between steps.
class WorldReplay {
 public:
  // text: a recording, or a bare key input, which starts from an empty record.
  explicit WorldReplay(const std::string& text, const DialogAnswer* unanswered = nullptr);
  WorldReplay(const WorldReplay&) = delete;
  WorldReplay& operator=(const WorldReplay&) = delete;

  // One recorded frame: its start command and keys, then the step. False, with nothing
  // run, at the end of the input, on an error, or once the game has asked to close.
  bool Step();

  // The hook sees every frame Step runs from now on (null: none); it must live while Step runs.
  void SetHook(ReplayHook* seen) { hook = seen; }
  // At most cap frames (negative: any number): the line that would pass it is an error before
  // any of its frames runs. Call it before the first Step.
  void LimitFrames(long long cap) { reader.LimitFrames(cap); }
  // The hook stopped the replay between frames.
  bool stopped() const { return stoppedByHook; }

  const World& world() const { return state; }
  // Frames run so far.
  int frame() const { return frames.frameNumber(); }
  // The name dialog's answer in the last frame, or null when it showed none.
  const DialogAnswer* dialogAnswer() const { return answered ? &lastAnswer : nullptr; }
  bool closeRequested() const { return system.closed; }
  // Why the replay stopped before the end of the input; empty when it did not.
  std::string error() const { return frames.error(); }

 private:
  class ReplaySystem final : public GameSystem {
   public:
    explicit ReplaySystem(WorldReplay& replay) : replay(replay) {}
    uint32_t Milliseconds() override { return clock; }
    void Sleep(uint32_t duration) override { clock += duration; }
    intptr_t ShowNameDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) override;
    void SaveRecord(const HighScoreRecord&) override {}
    void RequestClose(WindowHandle) override { closed = true; }

    bool closed = false;

   private:
    WorldReplay& replay;
    uint32_t clock = 0;
  };

  std::istringstream stream;
  RecordingReader reader;
  RecordedFrames frames;
  World state;
  ReplaySystem system;
  bool answered;
  DialogAnswer lastAnswer;
  ReplayHook* hook;
  bool stoppedByHook;
};

#endif
