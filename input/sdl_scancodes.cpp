#include "input/sdl_scancodes.h"

namespace {

struct KeyPair {
  int sdl;
  int game;
};

// USB HID usage on the left, the DirectInput scan code on the right.
constexpr KeyPair keyPairs[] = {
    {4, 30},    {5, 48},    {6, 46},    {7, 32},    {8, 18},    {9, 33},    {10, 34},   {11, 35},  // A-H
    {12, 23},   {13, 36},   {14, 37},   {15, 38},   {16, 50},   {17, 49},   {18, 24},   {19, 25},  // I-P
    {20, 16},   {21, 19},   {22, 31},   {23, 20},   {24, 22},   {25, 47},   {26, 17},   {27, 45},  // Q-X
    {28, 21},   {29, 44},                                                                          // Y Z
    {30, 2},    {31, 3},    {32, 4},    {33, 5},    {34, 6},    {35, 7},    {36, 8},    {37, 9},   // 1-8
    {38, 10},   {39, 11},                                                                          // 9 0
    {40, 28},   {41, 1},    {42, 14},   {43, 15},   {44, 57},                                      // Return Escape Backspace Tab Space
    {45, 12},   {46, 13},   {47, 26},   {48, 27},   {49, 43},   {51, 39},   {52, 40},   {53, 41},  // - = [ ] \ ; ' `
    {54, 51},   {55, 52},   {56, 53},   {57, 58},                                                  // , . / CapsLock
    {58, 59},   {59, 60},   {60, 61},   {61, 62},   {62, 63},   {63, 64},                          // F1-F6
    {64, 65},   {65, 66},   {66, 67},   {67, 68},   {68, 87},   {69, 88},                          // F7-F12
    {70, 183},  {71, 70},   {72, 197},                                                             // PrintScreen ScrollLock Pause
    {73, 210},  {74, 199},  {75, 201},  {76, 211},  {77, 207},  {78, 209},                         // Insert Home PageUp Delete End PageDown
    {79, 205},  {80, 203},  {81, 208},  {82, 200},                                                 // Right Left Down Up
    {83, 69},   {84, 181},  {85, 55},   {86, 74},   {87, 78},   {88, 156},                         // NumLock KP/ KP* KP- KP+ KPEnter
    {89, 79},   {90, 80},   {91, 81},   {92, 75},   {93, 76},   {94, 77},                          // KP1-KP6
    {95, 71},   {96, 72},   {97, 73},   {98, 82},   {99, 83},                                      // KP7-KP9 KP0 KP.
    {100, 86},  {101, 221}, {103, 141},                                                            // the key beside left Shift, Menu, KP=
    {224, 29},  {225, 42},  {226, 56},  {227, 219},                                                // left Ctrl Shift Alt GUI
    {228, 157}, {229, 54},  {230, 184}, {231, 220},                                                // right Ctrl Shift Alt GUI
};

}  // namespace

int GameScanCode(int sdlScancode) {
  for (const KeyPair& pair : keyPairs) {
    if (pair.sdl == sdlScancode) return pair.game;
  }
  return 0;
}
