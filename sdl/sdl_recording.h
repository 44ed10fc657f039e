#ifndef QK_SDL_SDL_RECORDING_H
#define QK_SDL_SDL_RECORDING_H

#include <fstream>
#include <memory>
#include <string>

#include "shell/program_options.h"

class Session;

// --record FILE and --watch FILE (a recording, a file holding a link, or the whole address)
// for the native program, as the Windows program has them; without either it does nothing.
class SdlRecording {
 public:
  // Before the window opens: the recording created, or the one to watch read and checked.
  // False with a message for the player.
  bool Open(const ProgramOptions& options, std::string* error);
  // Before the session's game loads the record: the session records or watches.
  // report: where a watched recording's failure goes (the error box).
  void Choose(Session& session, void (*report)(const std::string& why));
  // After the session has ended: the recording closed; the exit code, given the loop's, and
  // a message for the player when the recording could not be written.
  int Close(int exitCode, bool watchFailed, std::string* error);

 private:
  std::string recordPath;
  std::unique_ptr<std::ofstream> recording;
  std::unique_ptr<std::string> watched;
};

#endif
