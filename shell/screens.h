#ifndef QK_SHELL_SCREENS_H
#define QK_SHELL_SCREENS_H

// The window's picture is gone or stale: the next frame is drawn and presented whatever it shows.
void RedrawNextFrame();

#endif
