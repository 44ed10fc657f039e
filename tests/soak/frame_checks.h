#ifndef QK_TESTS_SOAK_FRAME_CHECKS_H
#define QK_TESTS_SOAK_FRAME_CHECKS_H

#include <string>

class Game;

// What must hold after every frame, whatever the keys were. Each check returns false and
// says why when it does not hold.
bool CheckBoard(const Game& game, std::string* why);
bool CheckPieces(const Game& game, std::string* why);
bool CheckClearSet(const Game& game, std::string* why);
bool CheckCounters(const Game& game, std::string* why);

#endif
