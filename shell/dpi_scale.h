#ifndef QK_SHELL_DPI_SCALE_H
#define QK_SHELL_DPI_SCALE_H

// The scale a screen's DPI asks for: DPI / 96 rounded to the nearest whole number, halves
// up (96 -> 1, 144 -> 2, 192 -> 2, 288 -> 3), from 1 to the largest scale.
int ScaleForDpi(int dpi);

// The DPI of the monitor the window opens on, the primary one: the monitor's own where
// the system knows it, else the system's.
int OpeningMonitorDpi();

// The scale the window is asked to open at: the command line's (0 when it gives none),
// else the one the monitor's DPI asks for. The work area may still make it smaller.
int WantedScale(int commandLineScale);

#endif
