#ifndef QK_SHELL_RECORDING_SESSION_H
#define QK_SHELL_RECORDING_SESSION_H

#include <string>

#include "shell/program_options.h"

// The program's --record FILE and --watch FILE; without either these do nothing.
// Before the window opens: creates the recording, or reads and checks the one to watch.
// False with a message for the player.
bool OpenRecordingSession(const ProgramOptions& options, std::string* error);
// Once the game has loaded its record: the recording's header, or the watched record in its place.
void BeginRecordingSession();
// After the message loop: the recording written out and closed. The program's exit code,
// given the loop's.
int CloseRecordingSession(int exitCode);

#endif
