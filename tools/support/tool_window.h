#ifndef QK_TOOLS_SUPPORT_TOOL_WINDOW_H
#define QK_TOOLS_SUPPORT_TOOL_WINDOW_H

// What the tools that open the program's window share with each other.

#include "shell/program.h"

// The tool's program, on the Windows system.
extern Program program;

// Dispatches every message waiting for this thread's windows.
void PumpWindowMessages();

// Sends the program's message boxes to stderr as "TOOL: caption: text", so that a tool
// never stops on a box that nobody will answer.
void SendMessageBoxesToStderr(const char* toolName);

#endif
