/*
 * Works out the window's outer size from the system's frame, caption and menu sizes, and from that
 * the scale that fits.
 */
#include "shell/window_size.h"

#include <windows.h>

#include "game/layout.h"

int OuterWidth(int scale) { return 2 * GetSystemMetrics(SM_CXFRAME) + scale * PictureWidth; }

int OuterHeight(int scale) {
  return 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU) +
         GetSystemMetrics(SM_CYCAPTION) + scale * PictureHeight;
}

int FittingScale(int wanted) {
  RECT work;
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) return 1;
  int scale = wanted;
  // Scale 1 is the floor, even if its window is larger than the work area.
  while (scale > 1 && (OuterWidth(scale) > work.right - work.left || OuterHeight(scale) > work.bottom - work.top)) {
    --scale;
  }
  return scale;
}
