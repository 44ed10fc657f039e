#ifndef QK_TESTS_HOSTILE_PROCESS_COUNTERS_H
#define QK_TESTS_HOSTILE_PROCESS_COUNTERS_H

#include <cstddef>

// Live GDI objects of this process: GetGuiResources where the system counts them,
// otherwise the used entries of the process's GDI handle table. Some objects are
// made on first use (stock fonts, the first memory context), so compare counts
// taken after the work was done once.
int LiveGdiObjects();

// Memory committed to this process alone, in bytes. Wine leaves PrivateUsage at
// zero and reports the anonymous resident and swapped memory as PagefileUsage.
size_t PrivateBytes();

#endif
