#ifndef QK_SHELL_WINDOW_SIZE_H
#define QK_SHELL_WINDOW_SIZE_H

// The window's outer size for a client area scale times the game's picture.
int OuterWidth(int scale);
int OuterHeight(int scale);
// The largest scale up to the one wanted whose window the screen's work area holds.
int FittingScale(int wanted);

#endif
