#include "shell/recording_session.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "recording/session_link.h"
#include "session/recorded_session.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"

namespace {

// After the last watched frame the window stays still for a moment, then closes.
constexpr uint32_t watchEndHold = 2000;

// --record: the file is written as play goes.
struct Recording {
  explicit Recording(const std::string& path)
      : path(path), file(path, std::ios::binary | std::ios::trunc), play(file) {}
  std::string path;
  std::ofstream file;
  RecordedPlay play;
};

std::unique_ptr<Recording> recording;
// --watch: the whole file, checked before the window opens, then played from memory.
std::unique_ptr<WatchedRecording> watch;

void ReportWatchFailure(const std::string& why) {
  ShowError(mainWindow, ("The recording cannot be watched to its end:\n" + why).c_str());
}

bool ReadWhole(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  *text = contents.str();
  return !in.bad();
}

bool OpenRecording(const std::string& path, std::string* error) {
  recording = std::make_unique<Recording>(path);
  if (recording->file.is_open()) return true;
  recording.reset();
  *error = "The recording \"" + path + "\" cannot be created.";
  return false;
}

// --watch takes a whole address too, and a file may hold a link: either is the recording
// the link gives.
bool ReadWatched(const std::string& path, std::string* text, std::string* error) {
  const bool address = path.find(LinkFragment) != std::string::npos;
  if (!address && !ReadWhole(path, text)) {
    *error = "The recording \"" + path + "\" cannot be read.";
    return false;
  }
  if (!address && !LooksLikeLink(*text)) return true;
  const std::string link = address ? path : *text;
  return ReadLink(link, text, error);
}

bool OpenWatch(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadWatched(path, &text, error)) return false;
  if (!CheckRecording(path, text, error)) return false;
  watch = std::make_unique<WatchedRecording>(text, watchEndHold, ReportWatchFailure);
  return true;
}

}  // namespace

bool OpenRecordingSession(const ProgramOptions& options, std::string* error) {
  if (!options.recordPath.empty()) return OpenRecording(options.recordPath, error);
  if (!options.watchPath.empty()) return OpenWatch(options.watchPath, error);
  return true;
}

void BeginRecordingSession() {
  if (recording) recording->play.Begin();
  if (watch) watch->Begin();
}

int CloseRecordingSession(int exitCode) {
  frameInput = nullptr;
  if (recording) {
    bool written = recording->play.Flush();
    recording->file.close();
    written = written && !recording->file.fail();
    const std::string path = recording->path;
    recording.reset();
    if (!written) {
      ShowError(nullptr, ("The recording \"" + path + "\" could not be written completely.").c_str());
      return 1;
    }
  }
  if (watch) {
    const bool failed = watch->hasFailed();
    watch.reset();
    if (failed) return 1;
  }
  return exitCode;
}
