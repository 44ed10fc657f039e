#ifndef QK_RECORDING_LINK_PACKING_H
#define QK_RECORDING_LINK_PACKING_H

#include <cstddef>
#include <string>

// A recording's text in a form that compresses far better and gives back the same bytes.
// Every frame line the writer would write ("*N codes", "codes", "-") becomes one byte naming
// its set of keys (each set spelled once, where it first appears) and its repeat count, in
// separate runs of bytes so that the compression finds each kind's repetitions; any other
// line (the header, comments, a frame line written otherwise) is kept as it is. Plain key
// input and text that is no recording at all pack as well: only their size differs.
std::string PackRecording(const std::string& text);
// false, with why set, for bytes that no packing gives, or a text longer than cap.
bool UnpackRecording(const std::string& packed, size_t cap, std::string* text, std::string* why);

#endif
