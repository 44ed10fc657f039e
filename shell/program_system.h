#ifndef QK_SHELL_PROGRAM_SYSTEM_H
#define QK_SHELL_PROGRAM_SYSTEM_H

#include "platform/system.h"

// What the program and its session reach the system through: the Windows system, unless a
// test hands in its own.
extern System* programSystem;

#endif
