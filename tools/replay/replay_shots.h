#ifndef QK_TOOLS_REPLAY_REPLAY_SHOTS_H
#define QK_TOOLS_REPLAY_REPLAY_SHOTS_H

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

class ReplaySession;

// Draws every frame of a replay as the program does, in a window of its own, and
// saves the back buffer of the chosen frames as 24-bit bitmaps frame-NNNNNN.bmp. It can
// also log, for every frame, a hash of what the window shows.
class ShotRecorder {
 public:
  ShotRecorder();
  ~ShotRecorder();
  ShotRecorder(const ShotRecorder&) = delete;
  ShotRecorder& operator=(const ShotRecorder&) = delete;

  // "12,250,1000" into frame numbers; false for anything but positive numbers.
  static bool ParseFrames(const char* text, std::vector<int>* frames);

  // Opens the window and the asset set, and draws after every later frame of the session.
  // With a window log path, writes "FRAME HASH" there for every frame. everyFrame: every
  // frame drawn and presented, changed or not.
  bool Start(ReplaySession& session, const std::vector<int>& frames, const std::string& folder,
             const std::string& windowLogPath, bool everyFrame);
  // Releases the window and the asset set; false when a chosen frame was not saved.
  bool Finish();

  static void OnFrame(ReplaySession& session, void* context);

  HWND window;
  std::vector<int> frames;
  std::vector<bool> saved;
  std::string folder;
  std::FILE* windowLog;
  bool started;
};

#endif
