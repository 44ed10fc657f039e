#ifndef QK_INPUT_SDL_SCANCODES_H
#define QK_INPUT_SDL_SCANCODES_H

// The one table from the keys of an SDL keyboard to the game's scan codes (the DirectInput
// numbers the rules bind and the recordings write). SDL numbers its keys by the USB HID
// keyboard usages, so the table needs no SDL header and builds everywhere.
// The scan code of an SDL scancode; 0 for a key the game's keyboard has no code for.
int GameScanCode(int sdlScancode);

#endif
