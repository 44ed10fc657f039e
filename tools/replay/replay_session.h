#ifndef QK_TOOLS_REPLAY_REPLAY_SESSION_H
#define QK_TOOLS_REPLAY_REPLAY_SESSION_H

#include <cstdint>
#include <string>

#include "platform/system.h"
#include "recording/recording_format.h"
#include "recording/recording_reader.h"
#include "session/session.h"

// Where a replay's pictures go: nowhere (the trace alone), or the window or rasteriser of
// the shots, chosen once the session exists.
class ReplayOutput final : public SessionOutput {
 public:
  bool DisplayReady() override { return target != nullptr && target->DisplayReady(); }
  bool PictureKept() override { return target != nullptr && target->PictureKept(); }
  bool DrawPicture(const FramePicture& picture) override { return target != nullptr && target->DrawPicture(picture); }
  bool ShowLastAgain() override { return target != nullptr && target->ShowLastAgain(); }
  bool InputPending() override { return false; }
  bool Stopped() override { return false; }

  SessionOutput* target = nullptr;
};

// One session without a window of its own: a world whose keyboard is never opened, fed with
// the input's snapshots, starting from a recording's best record or else from the record
// file in the working directory. The frames run one after the other, as fast as they are
// asked for.
class ReplaySession {
 public:
  // Called after every frame, once its trace line is out: the place for extra per-frame
  // work such as drawing the frame.
  using FrameObserver = void (*)(ReplaySession& replay, void* context);

  // The reader has read the header; unanswered answers the dialogs the input does not.
  // system: what the frames reach, the window's close excepted, which is only noted.
  ReplaySession(RecordingReader& reader, const DialogAnswer& unanswered, System& system);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // One frame's step; false at the end of the input or on an error.
  bool RunFrame() { return session.Step(false); }
  void NotifyObserver();
  // The frames run so far.
  int frame() const { return session.framesRun; }
  // The trace of the state after the last frame.
  std::string TraceLine() const;
  // Why the input stopped before its end; empty when it did not.
  std::string error() const;

  // The system handed in, with the close request noted, not sent.
  class CloseNoted final : public ForwardingSystem {
   public:
    CloseNoted(System& system, bool& closeRequested) : ForwardingSystem(system), closeRequested(closeRequested) {}
    void RequestClose(WindowHandle) override { closeRequested = true; }

   private:
    bool& closeRequested;
  };

  bool closeRequested;    // the game asked the window to close
  CloseNoted system;
  FrameObserver observer;
  void* observerContext;
  DialogAnswer unanswered;
  ReplayOutput output;
  Session session;
};

#endif
