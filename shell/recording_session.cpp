#include "shell/recording_session.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/frame_input.h"
#include "recording/recording_player.h"
#include "recording/session_recorder.h"
#include "platform/platform.h"
#include "recording/recording_reader.h"
#include "recording/recording_writer.h"
#include "shell/error_box.h"
#include "shell/watch_input.h"

namespace {

// --record: the file is written as play goes.
struct Recording {
  explicit Recording(const std::string& path)
      : path(path), file(path, std::ios::binary | std::ios::trunc), writer(file), recorder(writer) {}
  std::string path;
  std::ofstream file;
  RecordingWriter writer;
  SessionRecorder recorder;
};

// --watch: the whole file, checked before the window opens, then played from memory.
struct Watch {
  explicit Watch(const std::string& text) : stream(text), reader(stream), player(reader, nullptr), input(player) {}
  ScopedPlatform platformScope;
  std::istringstream stream;
  RecordingReader reader;
  RecordingPlayer player;
  WatchInput input;
};

std::unique_ptr<Recording> recording;
std::unique_ptr<Watch> watch;

// Watching keeps the player's record file out of reach: a new record stays in memory.
std::FILE* NoFile(const char*) { return nullptr; }
bool NoReplace(const char*, const char*) { return false; }

bool ReadWhole(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  *text = contents.str();
  return !in.bad();
}

bool CheckRecording(const std::string& path, const std::string& text, std::string* error) {
  std::istringstream stream(text);
  RecordingReader reader(stream);
  bool good = reader.ReadHeader();
  if (good && !reader.isRecording()) {
    *error = "\"" + path + "\" is not a recording: its first line is not \"" + RecordingFormatLine + "\".";
    return false;
  }
  RecordedFrame frame;
  while (good && reader.NextFrame(&frame)) {
  }
  if (reader.error().empty()) return true;
  *error = "\"" + path + "\" is not a valid recording.\n" + reader.error();
  return false;
}

bool OpenRecording(const std::string& path, std::string* error) {
  recording = std::make_unique<Recording>(path);
  if (recording->file.is_open()) {
    frameInput = &recording->recorder;
    return true;
  }
  recording.reset();
  *error = "The recording \"" + path + "\" cannot be created.";
  return false;
}

bool OpenWatch(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadWhole(path, &text)) {
    *error = "The recording \"" + path + "\" cannot be read.";
    return false;
  }
  if (!CheckRecording(path, text, error)) return false;
  watch = std::make_unique<Watch>(text);
  watch->reader.ReadHeader();
  frameInput = &watch->input;
  // A watch never touches the record file.
  platform.openForReading = NoFile;
  platform.createNewFile = NoFile;
  platform.openForWriting = NoFile;
  platform.replaceFile = NoReplace;
  return true;
}

}  // namespace

bool OpenRecordingSession(const ProgramOptions& options, std::string* error) {
  if (!options.recordPath.empty()) return OpenRecording(options.recordPath, error);
  if (!options.watchPath.empty()) return OpenWatch(options.watchPath, error);
  return true;
}

void BeginRecordingSession() {
  if (recording) recording->recorder.Begin();
  if (watch) watch->player.Begin();
}

int CloseRecordingSession(int exitCode) {
  frameInput = nullptr;
  if (recording) {
    bool written = recording->writer.Flush();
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
    const bool failed = watch->input.failed();
    watch.reset();
    if (failed) return 1;
  }
  return exitCode;
}
