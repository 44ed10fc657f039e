#ifndef QK_SESSION_GAME_CUT_H
#define QK_SESSION_GAME_CUT_H

#include <string>

// The last game of a session's recording that ran to its end (its game over, and the name
// dialog when it set a record), cut out as a recording of its own that plays that game the
// same: the best record it began with, the player's name the session carries (if any), then
// its frames from a title frame where no key was down. When no such frame comes between the
// game before and this one (a key held across the start), or the game before left the
// clearing's counter running, the cut begins where the session began. false when the session holds no such game, or is not a
// recording that plays to its end.
bool CutLastGame(const std::string& session, std::string* game);

#endif
