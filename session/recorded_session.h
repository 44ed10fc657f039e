#ifndef QK_SESSION_RECORDED_SESSION_H
#define QK_SESSION_RECORDED_SESSION_H

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "game/frame_input.h"
#include "platform/system.h"
#include "recording/recording_player.h"
#include "recording/recording_reader.h"
#include "recording/recording_writer.h"
#include "recording/session_recorder.h"

// Whether text, read from the file called name, is a recording that can be watched to its
// end; otherwise error names the line, for the player.
bool CheckRecording(const std::string& name, const std::string& text, std::string* error);

// A played session written down as it goes, onto out: its recorder is the frames' input.
class RecordedPlay {
 public:
  explicit RecordedPlay(std::ostream& out);
  // Once the game has loaded its record: the header.
  void Begin(const Game& game);
  // What is written so far handed on; false when the stream failed.
  bool Flush();
  FrameInput& input() { return recorder; }
  // The player's name carried from here on (SessionRecorder::NamePlayer).
  bool NamePlayer(const std::string& name) { return recorder.NamePlayer(name); }

 private:
  RecordingWriter writer;
  SessionRecorder recorder;
};

// Tells the player why a watched recording cannot be watched to its end.
using WatchReport = std::function<void(const std::string& why)>;

// A recording shown in place of the player's frames. The keyboard is read only for
// Escape, which asks to close. After the last frame no frame runs; closeAfterEnd
// milliseconds later it asks to close (0: it never does, the end is only reported). The
// player's record file is out of reach through system(): a new record stays in memory.
class WatchedRecording final : public FrameInput {
 public:
  // text has passed CheckRecording; system is the one the session was handed. report, when
  // given, tells the player why the recording cannot be watched to its end, before the
  // close is asked for.
  WatchedRecording(const std::string& text, uint32_t closeAfterEnd, WatchReport report, System& system);
  // Once the game has loaded its record: the recording's best record becomes the game's.
  void Begin(Game& game);

  bool UpdateKeyboard(World& world, System& system) override;
  void FrameStepped(const Game& game) override;
  bool StartCommandChosen(const Game&) override { return false; }
  intptr_t ShowNameDialog(System& system, InstanceHandle instance, WindowHandle owner,
                          char name[NameLimit + 1]) override {
    return player.ShowNameDialog(system, instance, owner, name);
  }

  bool hasEnded() const { return ended; }
  bool hasFailed() const { return failed; }
  std::string error() const { return player.error(); }
  // The system the session was handed, with the record file out of reach.
  System& system() { return withoutRecordFile; }

 private:
  // Nothing of the player's record file is read, made or replaced while watching.
  class WithoutRecordFile final : public ForwardingSystem {
   public:
    using ForwardingSystem::ForwardingSystem;
    std::FILE* OpenForReading(const char*) override { return nullptr; }
    std::FILE* CreateNewFile(const char*) override { return nullptr; }
    std::FILE* OpenForWriting(const char*) override { return nullptr; }
    bool ReplaceWhole(const char*, const char*) override { return false; }
  };

  void RequestClose();
  void CheckPlayer();

  WithoutRecordFile withoutRecordFile;
  std::istringstream stream;
  RecordingReader reader;
  RecordingPlayer player;
  WindowHandle window;
  uint32_t closeAfterEnd;
  WatchReport report;
  bool ended;
  uint32_t endTime;
  bool closeRequested;
  bool failed;
};

#endif
