#include "shell/recording_session.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "recording/session_link.h"
#include "session/recorded_session.h"
#include "session/session.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"

namespace {

// After the last watched frame the window stays still for a moment, then closes.
constexpr uint32_t watchEndHold = 2000;

// --record: the file the session writes as play goes.
struct Recording {
  explicit Recording(const std::string& path) : path(path), file(path, std::ios::binary | std::ios::trunc) {}
  std::string path;
  std::ofstream file;
};

std::unique_ptr<Recording> recording;
// --watch: the whole file, checked before the window opens, then played from memory.
std::unique_ptr<std::string> watched;
bool watchFailed = false;

void ReportWatchFailure(const std::string& why) {
  watchFailed = true;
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
  watched = std::make_unique<std::string>(std::move(text));
  watchFailed = false;
  return true;
}

}  // namespace

bool OpenRecordingSession(const ProgramOptions& options, std::string* error) {
  if (!options.recordPath.empty()) return OpenRecording(options.recordPath, error);
  if (!options.watchPath.empty()) return OpenWatch(options.watchPath, error);
  return true;
}

void ChooseRecordingSession(Session& session) {
  if (recording) session.Record(recording->file);
  if (watched) session.Watch(*watched, watchEndHold, ReportWatchFailure);
}

int CloseRecordingSession(int exitCode) {
  if (recording) {
    recording->file.close();
    const bool written = !recording->file.fail();
    const std::string path = recording->path;
    recording.reset();
    if (!written) {
      ShowError(nullptr, ("The recording \"" + path + "\" could not be written completely.").c_str());
      return 1;
    }
  }
  if (watched) {
    watched.reset();
    if (watchFailed) return 1;
  }
  return exitCode;
}
