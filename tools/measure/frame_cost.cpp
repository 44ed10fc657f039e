// frame_cost [--draw-every-frame] INPUT
// Plays a recorded game (the replay tool's key input) in the program's own window, one
// frame per 16 ms, and times each frame's own work as the main loop does it: the keyboard
// update (from the recording in place of the device read), the global keys and the game
// step, the display test, and the drawing with the present (left out for frames that
// change nothing, unless every frame is to be drawn). Prints the median, the 90th
// percentile and the maximum in microseconds.
#include <windows.h>
#include <ddraw.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "display/display_device.h"
#include "game/game.h"
#include "game/layout.h"
#include "shell/program.h"
#include "tools/support/tool_window.h"
#include "shell/window_output.h"
#include "recording/recording_reader.h"
#include "tools/replay/replay_session.h"

namespace {

double Microseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  const bool everyFrame = argc == 3 && std::strcmp(argv[1], "--draw-every-frame") == 0;
  if (argc != 2 && !everyFrame) {
    std::fprintf(stderr, "usage: frame_cost [--draw-every-frame] INPUT\n");
    return 2;
  }
  const char* inputPath = argv[argc - 1];
  std::ifstream file(inputPath, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "frame_cost: cannot open %s\n", inputPath);
    return 1;
  }
  SendMessageBoxesToStderr("frame_cost");
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (FAILED(program.WinInit(instance, SW_SHOWNORMAL))) return 1;
  // The recording drives the world's keyboard: the asset set opens no keyboard device
  // (assetKeyboard is null), which a window without the focus could not open anyway.
  const HRESULT created = program.InitDirectDraw(program.mainWindow, program.appInstance, PictureWidth, PictureHeight);
  if (FAILED(created)) {
    std::fprintf(stderr, "frame_cost: InitDirectDraw failed (0x%08lX)\n", static_cast<unsigned long>(created));
    return 1;
  }

  RecordingReader input(file);
  if (!input.ReadHeader()) {
    std::fprintf(stderr, "frame_cost: %s\n", input.error().c_str());
    return 2;
  }
  ReplaySession session(input, DialogAnswer{1, "frame_cost"}, *program.programSystem);
  session.output.target = &program.windowOutput;
  session.session.picture.drawEveryFrame = everyFrame;
  std::vector<double> work;
  std::vector<double> step;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  uint32_t frameStart = timeGetTime();
  while (!session.closeRequested) {
    PumpWindowMessages();
    while (timeGetTime() - frameStart < 16) Sleep(1);
    frameStart = timeGetTime();

    LARGE_INTEGER start;
    LARGE_INTEGER stepped;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    if (!session.RunFrame()) break;
    QueryPerformanceCounter(&stepped);
    session.session.Draw(false);
    QueryPerformanceCounter(&end);
    step.push_back(Microseconds(start, stepped, frequency));
    work.push_back(Microseconds(start, end, frequency));
  }
  std::printf("frames %zu\n", work.size());
  std::printf("work_median_us %.0f\nwork_p90_us %.0f\nwork_max_us %.0f\nstep_median_us %.0f\n",
              Percentile(work, 0.5), Percentile(work, 0.9), Percentile(work, 1.0), Percentile(step, 0.5));
  std::fflush(stdout);

  DestroyWindow(program.mainWindow);  // releases the asset set and the game, as the program does
  PumpWindowMessages();
  return session.error().empty() ? 0 : 2;
}
