/*
 * Starts the program: options are parsed, the recording session opened, the program run, and the
 * session closed, which decides the exit code. A failure before the run returns 1.
 */
#include <windows.h>

#include <cstdlib>
#include <string>

#include "shell/error_box.h"
#include "shell/main_loop.h"
#include "shell/program_options.h"
#include "shell/recording_session.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  std::string error;
  if (!ParseProgramOptions(__argc, __argv, &programOptions, &error)) {
    ShowError(nullptr, error.c_str());
    return 1;
  }
  if (!OpenRecordingSession(programOptions, &error)) {
    ShowError(nullptr, error.c_str());
    return 1;
  }
  return CloseRecordingSession(RunProgram(instance, showCommand));
}
