#ifndef QK_TESTS_SUPPORT_TEST_PROGRAM_H
#define QK_TESTS_SUPPORT_TEST_PROGRAM_H

#include "shell/program.h"

// The test executable's program, as WinMain would hold it, on the Windows system; a test
// hands it a system of its own through program.programSystem.
extern Program program;

#endif
