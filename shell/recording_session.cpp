/*
 * Holds the file being recorded or the recording being watched around a session. Open prepares at
 * most one of them, Choose hands it to the session, and Close ends it and reports whether a
 * recording was fully written. A watched recording is read and checked whole in Open, so a bad one
 * is refused before any session sees it.
 */
#include "shell/recording_session.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "recording/session_link.h"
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
  // An empty file counts as read: copying no characters sets the fail state of contents, not of
  // the input stream.
  return !in.bad();
}

// --watch takes a whole address too, and a file may hold a link: either is the recording
// the link gives.
bool ReadWatched(const std::string& path, std::string* text, std::string* error) {
  // A path holding the link marker is itself the link and is never opened as a file.
  const bool address = path.find(LinkFragment) != std::string::npos;
  if (!address && !ReadWhole(path, text)) {
    *error = "The recording \"" + path + "\" cannot be read.";
    return false;
  }
  if (!address && !LooksLikeLink(*text)) return true;
  const std::string link = address ? path : *text;
  return ReadLink(link, text, error);
}

}  // namespace

bool RecordingSession::OpenRecording(const std::string& path, std::string* error) {
  recording = std::make_unique<Recording>(path);
  if (recording->file.is_open()) return true;
  // Dropped again so that Choose and Close do not take the unopened file for a running recording.
  recording.reset();
  *error = "The recording \"" + path + "\" cannot be created.";
  return false;
}

bool RecordingSession::OpenWatch(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadWatched(path, &text, error)) return false;
  if (!CheckRecording(path, text, error)) return false;
  watched = std::make_unique<std::string>(std::move(text));
  watchFailed = false;
  return true;
}

bool RecordingSession::Open(const ProgramOptions& options, std::string* error) {
  if (!options.recordPath.empty()) return OpenRecording(options.recordPath, error);
  if (!options.watchPath.empty()) return OpenWatch(options.watchPath, error);
  return true;
}

void RecordingSession::Choose(Session& session, WatchReport report) {
  if (recording) session.Record(recording->file);
  if (watched) session.Watch(*watched, watchEndHold, std::move(report));
}

bool RecordingSession::Close(std::string* error) {
  watched.reset();
  // Cleared here, so a caller that needs the flag has to read it before closing, as
  // CloseRecordingSession does.
  watchFailed = false;
  if (!recording) return true;
  recording->file.close();
  // Asked only after close, which flushes the last buffered output and sets the fail state if that
  // does not succeed; earlier failed writes show here as well.
  const bool written = !recording->file.fail();
  // Copied because the reset destroys the recording before the message is built.
  const std::string path = recording->path;
  recording.reset();
  if (!written) *error = "The recording \"" + path + "\" could not be written completely.";
  return written;
}
