#ifndef QK_TOOLS_REPLAY_REPLAY_SESSION_H
#define QK_TOOLS_REPLAY_REPLAY_SESSION_H

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "recording/recording_player.h"
#include "recording/recording_format.h"
#include "recording/recording_reader.h"

// One game without a window: the program's keyboard, never opened, fed with the input's
// snapshots, and the program's game, starting from a recording's best record or else from
// the record file in the working directory.
class ReplaySession {
 public:
  // Called after every frame, once its trace line is out: the place for extra per-frame
  // work such as drawing the frame.
  using FrameObserver = void (*)(ReplaySession& session, void* context);

  // The reader has read the header; unanswered answers the dialogs the input does not.
  ReplaySession(RecordingReader& reader, const DialogAnswer& unanswered);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // One frame as the main loop runs it; false at the end of the input or on an error.
  bool RunFrame();
  void NotifyObserver();
  // The trace of the state after the last frame.
  std::string TraceLine() const;
  // Why the input stopped before its end; empty when it did not.
  std::string error() const { return player.error(); }

  ScopedPlatform platformScope;  // the close request noted, not sent
  int frame;              // frames run so far
  bool closeRequested;    // the game asked the window to close
  FrameObserver observer;
  void* observerContext;
  DialogAnswer unanswered;
  RecordingPlayer player;
};

#endif
