// replay [--dialog save:NAME | --dialog cancel] [INPUT]
// Plays a recorded game without a window and prints one trace line per frame. A recording
// answers its own dialogs; --dialog answers those it does not. INPUT may hold a link.
// replay --print-link FILE prints the link of the recording FILE as "#watch=…".
// On Windows also: --shots FRAMES --out DIR saves the chosen frames' back buffer as bitmaps;
// --window-log FILE writes a hash of the window's picture after every frame; with
// --draw-every-frame every frame is drawn and presented, changed or not. --raster RESOURCES
// saves the shots as the picture rasteriser draws them, from RESOURCES' bitmaps and glyph
// atlas, without a window.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "recording/recording_reader.h"
#include "recording/session_link.h"
#include "tools/replay/replay_session.h"
#ifdef _WIN32
#include "win32/win32_system.h"
#else
#include "platform/host_system.h"
#endif
#ifdef _WIN32
#include "tools/replay/raster_shots.h"
#include "tools/replay/replay_shots.h"
#endif

namespace {

int Usage() {
  std::fprintf(stderr, "usage: replay [--dialog save:NAME | --dialog cancel] [INPUT]\n"
                       "       replay --print-link FILE\n");
  return 2;
}

// The input's text; a link in it stands for the recording it gives.
bool ReadInput(std::istream& in, std::string* text) {
  std::ostringstream contents;
  contents << in.rdbuf();
  *text = contents.str();
  if (!LooksLikeLink(*text)) return true;
  const std::string link = *text;
  std::string error;
  if (ReadLink(link, text, &error)) return true;
  std::fprintf(stderr, "replay: %s\n", error.c_str());
  return false;
}

int PrintLink(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::string text;
  if (!file || !ReadInput(file, &text)) {
    if (!file) std::fprintf(stderr, "replay: cannot open %s\n", path);
    return 1;
  }
  std::istringstream stream(text);
  RecordingReader reader(stream);
  RecordedFrame frame;
  if (reader.ReadHeader()) {
    while (reader.NextFrame(&frame)) {
    }
  }
  if (!reader.error().empty()) {
    std::fprintf(stderr, "replay: %s: %s\n", path, reader.error().c_str());
    return 1;
  }
  std::printf("%s%s\n", LinkFragment, MakeLink(text).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  DialogAnswer answer{0, ""};
  const char* inputPath = nullptr;
#ifdef _WIN32
  std::vector<int> shotFrames;
  std::string shotFolder;
  std::string windowLogPath;
  std::string rasterResources;
  bool everyFrame = false;
#endif
  if (argc == 3 && std::strcmp(argv[1], "--print-link") == 0) return PrintLink(argv[2]);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dialog") == 0 && i + 1 < argc) {
      std::string value = argv[++i];
      if (value == "cancel") {
        answer = DialogAnswer{0, ""};
      } else if (value.compare(0, 5, "save:") == 0) {
        answer = DialogAnswer{1, value.substr(5)};
      } else {
        return Usage();
      }
#ifdef _WIN32
    } else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
      if (!ShotRecorder::ParseFrames(argv[++i], &shotFrames)) return Usage();
    } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      shotFolder = argv[++i];
    } else if (std::strcmp(argv[i], "--window-log") == 0 && i + 1 < argc) {
      windowLogPath = argv[++i];
    } else if (std::strcmp(argv[i], "--raster") == 0 && i + 1 < argc) {
      rasterResources = argv[++i];
    } else if (std::strcmp(argv[i], "--draw-every-frame") == 0) {
      everyFrame = true;
#endif
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return Usage();
    } else if (inputPath == nullptr) {
      inputPath = argv[i];
    } else {
      return Usage();
    }
  }

  std::ifstream file;
  if (inputPath != nullptr && std::strcmp(inputPath, "-") != 0) {
    file.open(inputPath, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "replay: cannot open %s\n", inputPath);
      return 1;
    }
  }
  std::string text;
  if (!ReadInput(file.is_open() ? static_cast<std::istream&>(file) : std::cin, &text)) return 2;
  std::istringstream stream(text);
  RecordingReader input(stream);
  if (!input.ReadHeader()) {
    std::fprintf(stderr, "replay: %s\n", input.error().c_str());
    return 2;
  }

#ifdef _WIN32
  Win32System system;
#else
  HostSystem system;
#endif
  ReplaySession session(input, answer, system);
#ifdef _WIN32
  ShotRecorder shots;
  RasterShots rasterShots;
  const bool rastering = !rasterResources.empty();
  const bool drawing = !rastering && (!shotFrames.empty() || !windowLogPath.empty());
  if (drawing && !shots.Start(session, shotFrames, shotFolder, windowLogPath, everyFrame)) return 1;
  if (rastering && !rasterShots.Start(session, shotFrames, shotFolder, rasterResources)) return 1;
#endif
  while (!session.closeRequested && session.RunFrame()) {
    std::string line = session.TraceLine() + '\n';
    std::fputs(line.c_str(), stdout);
    session.NotifyObserver();
  }
  std::fflush(stdout);
#ifdef _WIN32
  if (drawing && !shots.Finish()) return 1;
  if (rastering && !rasterShots.Finish()) return 1;
#endif
  if (!session.error().empty()) {
    std::fprintf(stderr, "replay: %s\n", session.error().c_str());
    return 2;
  }
  return 0;
}
