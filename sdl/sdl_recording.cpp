/*
 * Connects the command line's recording options to a session: Open prepares a file to write or a
 * text to watch, Choose hands it to the session, and Close finishes the file and settles the exit
 * code. The stream and the text are owned here, between Open and Close.
 */
#include "sdl/sdl_recording.h"

#include <sstream>
#include <utility>

#include "recording/session_link.h"
#include "session/recorded_session.h"
#include "session/session.h"

namespace {

// After the last watched frame the window stays still for a moment, then closes.
constexpr uint32_t watchEndHold = 2000;

bool ReadWhole(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  *text = contents.str();
  return !in.bad();
}

// Takes three forms: a path that contains LinkFragment is itself the link and no file is read; a
// file may hold a link; any other file's text is the recording.
bool ReadWatched(const std::string& path, std::string* text, std::string* error) {
  const bool address = path.find(LinkFragment) != std::string::npos;
  if (!address && !ReadWhole(path, text)) {
    *error = "The recording \"" + path + "\" cannot be read.";
    return false;
  }
  if (!address && !LooksLikeLink(*text)) return true;
  // A copy, since ReadLink is given text as its output.
  const std::string link = address ? path : *text;
  return ReadLink(link, text, error);
}

}  // namespace

bool SdlRecording::Open(const ProgramOptions& options, std::string* error) {
  // Recording comes first: when both paths are given, the watch path is not looked at.
  if (!options.recordPath.empty()) {
    recordPath = options.recordPath;
    recording = std::make_unique<std::ofstream>(recordPath, std::ios::binary | std::ios::trunc);
    if (recording->is_open()) return true;
    recording.reset();
    *error = "The recording \"" + recordPath + "\" cannot be created.";
    return false;
  }
  if (!options.watchPath.empty()) {
    std::string text;
    if (!ReadWatched(options.watchPath, &text, error)) return false;
    if (!CheckRecording(options.watchPath, text, error)) return false;
    watched = std::make_unique<std::string>(std::move(text));
  }
  return true;
}

void SdlRecording::Choose(Session& session, void (*report)(const std::string& why)) {
  if (recording) session.Record(*recording);
  if (watched) session.Watch(*watched, watchEndHold, report);
}

int SdlRecording::Close(int exitCode, bool watchFailed, std::string* error) {
  if (recording) {
    // Closing flushes what is still buffered, so a full disk may only show here; fail is asked
    // after it.
    recording->close();
    const bool written = !recording->fail();
    recording.reset();
    if (!written) {
      *error = "The recording \"" + recordPath + "\" could not be written completely.";
      // A file not fully written outweighs the exit code passed in.
      return 1;
    }
  }
  if (watched) {
    watched.reset();
    if (watchFailed) return 1;
  }
  return exitCode;
}
