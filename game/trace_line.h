#ifndef QK_GAME_TRACE_LINE_H
#define QK_GAME_TRACE_LINE_H

#include <string>

class Game;

// One line of text with the whole state of a game after a frame: the frame's
// number, the game's numbers, the well, both pieces, the clear set and the best record.
// The replay tool prints it for every frame; the web page keeps it when asked to.
std::string TraceLine(const Game& game, int frame);

#endif
