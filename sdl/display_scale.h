#ifndef QK_SDL_DISPLAY_SCALE_H
#define QK_SDL_DISPLAY_SCALE_H

// The window's scale as on Windows: the command line's, else the one the display's DPI
// asks for (DPI / 96, halves up, from 1 to the largest scale); then the largest up to it
// whose picture the display's usable area holds.
int ScaleForDpi(float dpi);
int WindowScale(int commandLineScale);

#endif
