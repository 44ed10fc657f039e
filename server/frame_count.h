#ifndef QK_SERVER_FRAME_COUNT_H
#define QK_SERVER_FRAME_COUNT_H

#include <string>

// Whether a recording's text holds more than cap frames, counted from its lines alone (a
// "*N" line is N frames, a comment none, any other line one), so that a run of idle frames
// is refused before a single frame is replayed. A malformed line counts one: the reader
// refuses it later.
bool ExceedsFrames(const std::string& text, long long cap);

#endif
