#ifndef QK_SHELL_RECORDING_SESSION_H
#define QK_SHELL_RECORDING_SESSION_H

#include <string>

#include "shell/program_options.h"

class Session;

// The program's --record FILE and --watch FILE; without either these do nothing.
// Before the window opens: creates the recording, or reads and checks the one to watch.
// False with a message for the player.
bool OpenRecordingSession(const ProgramOptions& options, std::string* error);
// Once the program's session exists, before its game loads the record: the session is
// recorded or watches (its Begin then writes the recording's header, or puts the watched
// record in place of the loaded one).
void ChooseRecordingSession(Session& session);
// After the message loop, once the session has ended (and handed on what it recorded): the
// recording closed. The program's exit code, given the loop's.
int CloseRecordingSession(int exitCode);

#endif
