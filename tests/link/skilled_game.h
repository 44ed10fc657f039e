#ifndef QK_TESTS_LINK_SKILLED_GAME_H
#define QK_TESTS_LINK_SKILLED_GAME_H

#include <cstdint>
#include <string>

// The recording of a session of frames frames played by SkilledPlayer from an empty
// record, through the game's own frame update: when a game ends, the next one starts.
std::string PlaySkilledSession(uint64_t seed, int frames);

// The recording of frames frames whose keys change at every frame, the link's worst case.
std::string RestlessSession(uint64_t seed, int frames);

// Short games one after the other: F1 on the title, then hard drops in the middle until
// the well is full; now and then a key held across the title into the next game.
std::string QuickGamesSession(uint64_t seed, int frames);

#endif
