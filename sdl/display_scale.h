#ifndef QK_SDL_DISPLAY_SCALE_H
#define QK_SDL_DISPLAY_SCALE_H

// The window's scale as on Windows: the command line's, else the one the display's DPI
// asks for (the Windows program's rule); then the largest up to it whose picture the
// display's usable area holds.
int WindowScale(int commandLineScale);

#endif
