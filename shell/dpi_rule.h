#ifndef QK_SHELL_DPI_RULE_H
#define QK_SHELL_DPI_RULE_H

// The scale a screen's DPI asks for: DPI / 96 rounded to the nearest whole number, halves
// up (96 -> 1, 144 -> 2, 192 -> 2, 288 -> 3), from 1 to the largest scale. Plain C++, so
// that every program with a window sizes it alike.
int ScaleForDpi(int dpi);

#endif
