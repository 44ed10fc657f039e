#ifndef QK_RECORDING_LINK_PACKING_H
#define QK_RECORDING_LINK_PACKING_H

#include <cstddef>
#include <string>
#include <vector>

// A recording's text in a form that compresses far better and gives back the same bytes.
// Every frame line the writer would write ("*N codes", "codes", "-") becomes a byte naming
// its set of keys (one of the sets used lately, by how recently, or a set spelled out) and
// its repeat count; any other line (the header, comments, a frame line written otherwise)
// is kept as it is. The bytes go into separate runs by what usually comes there (a set
// after no keys or after keys; the length of a hold; a pause, by the keys let go before it),
// so that the compression, coding each run on its own, finds each kind's few common values.
// Plain key input and text that is no recording at all pack as well: only their size differs.
// The parts, in order: the header with the runs' lengths, then the runs.
std::vector<std::string> PackRecording(const std::string& text);
// packed: the parts joined. false, with why set, for bytes that no packing gives, or a text
// longer than cap.
bool UnpackRecording(const std::string& packed, size_t cap, std::string* text, std::string* why);

#endif
