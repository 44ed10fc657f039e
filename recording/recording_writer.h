#ifndef QK_INPUT_RECORDING_WRITER_H
#define QK_INPUT_RECORDING_WRITER_H

#include <cstdint>
#include <ostream>
#include <string>

#include "game/high_score_record.h"
#include "recording/recording_format.h"

// Writes a recording (see recording_format.h) as it happens. Equal frames wait to be folded
// into one line; a start command, a dialog answer and Flush end the run in progress.
class RecordingWriter {
 public:
  explicit RecordingWriter(std::ostream& out);

  void WriteHeader(const HighScoreRecord& best);
  // A frame whose keyboard read gave this snapshot (bit 7 set for a key down).
  void AddFrame(const uint8_t snapshot[256]);
  // A frame whose keyboard read failed.
  void AddUnreadFrame();
  // The menu's start command, before the next frame.
  void AddStartCommand();
  // The name dialog's answer in the frame added last.
  void AddDialogAnswer(const DialogAnswer& answer);
  // The player's name (player_name.h), before the next frame; false, writing nothing, for a
  // name the name rule refuses, so that no recording carries a name no table would take.
  bool AddPlayerName(const std::string& name);
  // Writes the run in progress and flushes the stream; false once the stream has failed.
  bool Flush();

 private:
  void AddFrameText(const std::string& text);
  void EndRun();

  std::ostream& out;
  std::string runText;
  long long runFrames;
};

#endif
