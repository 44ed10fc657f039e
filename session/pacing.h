#ifndef QK_SESSION_PACING_H
#define QK_SESSION_PACING_H

#include <cstdint>

// One frame of the game every this many milliseconds, on every platform.
constexpr uint32_t StepMilliseconds = 16;

#endif
