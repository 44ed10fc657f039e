#ifndef QK_TOOLS_REPLAY_REPLAY_SESSION_H
#define QK_TOOLS_REPLAY_REPLAY_SESSION_H

#include <cstdint>
#include <string>

class Game;
class Keyboard;

// How the name dialog answers during a replay.
struct DialogAnswer {
  bool save;          // SAVE when true, NOT SAVE otherwise
  std::string name;   // typed into the edit box
};

// One game without a window: the program's keyboard, never opened, fed with snapshots,
// and the program's game with the record loaded from the working directory.
class ReplaySession {
 public:
  // Called after every frame, once its trace line is out: the place for extra per-frame
  // work such as drawing the frame.
  using FrameObserver = void (*)(ReplaySession& session, void* context);

  explicit ReplaySession(const DialogAnswer& answer);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // One frame as the main loop runs it, with the snapshot in place of the device read.
  void RunFrame(const uint8_t snapshot[256]);
  void NotifyObserver();
  // The trace of the state after the last frame.
  std::string TraceLine() const;

  int frame;              // frames run so far
  bool closeRequested;    // the game asked the window to close
  FrameObserver observer;
  void* observerContext;
  DialogAnswer answer;
};

#endif
