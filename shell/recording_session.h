#ifndef QK_SHELL_RECORDING_SESSION_H
#define QK_SHELL_RECORDING_SESSION_H

#include <fstream>
#include <memory>
#include <string>

#include "session/recorded_session.h"
#include "shell/program_options.h"

class Session;

// The program's --record FILE and --watch FILE; without either these do nothing.
class RecordingSession {
 public:
  // Before the window opens: creates the recording, or reads and checks the one to watch.
  // False with a message for the player.
  bool Open(const ProgramOptions& options, std::string* error);
  // Once the program's session exists, before its game loads the record: the session is
  // recorded or watches (its Begin then writes the recording's header, or puts the watched
  // record in place of the loaded one). report tells the player why a watch cannot go on.
  void Choose(Session& session, WatchReport report);
  // After the message loop, once the session has ended (and handed on what it recorded): the
  // recording closed; false, with the message for the player, when it could not be written.
  bool Close(std::string* error);
  // A watched recording could not be watched to its end.
  void NoteWatchFailed() { watchFailed = true; }
  bool hasWatchFailed() const { return watchFailed; }

 private:
  // --record: the file the session writes as play goes.
  struct Recording {
    explicit Recording(const std::string& path) : path(path), file(path, std::ios::binary | std::ios::trunc) {}
    std::string path;
    std::ofstream file;
  };

  bool OpenRecording(const std::string& path, std::string* error);
  bool OpenWatch(const std::string& path, std::string* error);

  std::unique_ptr<Recording> recording;
  // --watch: the whole file, checked before the window opens, then played from memory.
  std::unique_ptr<std::string> watched;
  bool watchFailed = false;
};

#endif
