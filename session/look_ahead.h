#ifndef QK_SESSION_LOOK_AHEAD_H
#define QK_SESSION_LOOK_AHEAD_H

#include <cstdint>

#include "game/world.h"
#include "session/shown_picture.h"

// How a frame that reads no key sees the keyboard: an empty snapshot, or (while the
// window is in the background) a failed read, where every key keeps its state.
enum class IdleRead { Empty, Failed };

// With no key down, how many frames from now until the first whose picture differs from
// the one shown, or that the rules cannot run without the system (the pause after a game,
// the name dialog): 1 for the next frame, at most limit. A copy of the world is stepped and
// composed; the world itself is not touched. now is the clock the copy sees. Needs a shown
// picture; 1 without one.
int FramesUntilPictureChanges(const World& world, const ShownPicture& picture, IdleRead read, int limit,
                              uint32_t now);

#endif
