#ifndef QK_SDL_SDL_KEYS_H
#define QK_SDL_SDL_KEYS_H

#include <cstdint>

#include "input/held_keys.h"

// The keyboard as the window's key events leave it, by the game's scan codes: the keys
// down now, and those that went down since the last read, so that a tap between two frames
// is down in the next one. A read hands over both, bit 7 set, and forgets the taps.
class SdlKeys {
 public:
  void Press(int scanCode);
  void Release(int scanCode);
  // The window lost the focus: no key it had stays down.
  void ReleaseAll();
  bool Pending() const { return keys.Pending(); }
  KeyRead Read(uint8_t snapshot[256]) { return keys.Read(snapshot); }

 private:
  HeldKeys keys;
};

#endif
