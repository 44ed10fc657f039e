#ifndef QK_SHELL_DPI_SCALE_H
#define QK_SHELL_DPI_SCALE_H

#include "shell/dpi_rule.h"

// The DPI of the monitor the window opens on, the primary one: the monitor's own where
// the system knows it, else the system's.
int OpeningMonitorDpi();

// The scale the window is asked to open at: the command line's (0 when it gives none),
// else the one the monitor's DPI asks for. The work area may still make it smaller.
int WantedScale(int commandLineScale);

#endif
