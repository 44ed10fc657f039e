#ifndef QK_RECORDING_LINK_MOVES_H
#define QK_RECORDING_LINK_MOVES_H

#include <cstddef>
#include <string>
#include <vector>

// A recording's text as the moves it is made of, for steady play that repeats its moves: the
// lines up to and including each hard drop are one move, numbered by first appearance and
// spelled out once, and the pause written after the drop goes apart as a count. What is left
// repeats as whole moves, which deflate finds where it would find only parts of them in the
// text. Any text packs and comes back byte for byte; only its size differs.
// The parts, in order: the header (the number of moves, whether the text ends with a line's
// end, the next two parts' sizes), the moves spelled out, the moves' numbers, the pauses'
// counts, each deflated in blocks of its own where the compressor allows.
std::vector<std::string> PackMoves(const std::string& text);
// packed: the parts joined. false, with why set, for bytes that no packing gives, or a text longer than cap.
bool UnpackMoves(const std::string& packed, size_t cap, std::string* text, std::string* why);

#endif
