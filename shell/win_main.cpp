/*
 * Takes the program from its command line to its exit code. The options come first because the
 * recording session is opened from them; a failure in either shows its message and returns 1.
 */
#include <windows.h>

#include <string>

#include "shell/error_box.h"
#include "shell/program.h"
#include "win32/win32_system.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  Win32System system;
  Program program(system);
  std::string error;
  if (!ParseProgramOptions(__argc, __argv, &program.programOptions, &error)) {
    ShowError(system, nullptr, error.c_str());
    return 1;
  }
  if (!program.OpenRecordingSession(program.programOptions, &error)) {
    ShowError(system, nullptr, error.c_str());
    return 1;
  }
  // RunProgram is the argument, so it has returned before the recording is closed.
  return program.CloseRecordingSession(program.RunProgram(instance, showCommand));
}
