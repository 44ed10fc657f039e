#ifndef QK_SESSION_LOOK_AHEAD_H
#define QK_SESSION_LOOK_AHEAD_H

#include <cstdint>

#include "session/shown_picture.h"

// How a frame that reads no key sees the keyboard: an empty snapshot, or (while the
// window is in the background) a failed read, where every key keeps its state.
enum class IdleRead { Empty, Failed };

// With no key down, how many frames from now until the first whose picture differs from
// the one shown, or that the rules cannot run without the system (the pause after a game,
// the name dialog): 1 for the next frame, at most limit. Copies of the game, the keyboard
// tracker and the picture's counters are stepped and composed; the session itself is not
// touched. now is the clock the copies see. Needs a shown picture; 1 without one.
int FramesUntilPictureChanges(const ShownPicture& picture, IdleRead read, int limit, uint32_t now);

#endif
