#ifndef QK_TESTS_SUPPORT_ASSET_KEYBOARD_H
#define QK_TESTS_SUPPORT_ASSET_KEYBOARD_H

#include "input/keyboard.h"
#include "shell/program.h"
#include "tests/support/test_program.h"

// A keyboard of the test's own for the asset set to open, as it opens the program session's.
inline void GiveTheAssetSetAKeyboard() {
  static Keyboard keyboard(nullptr, nullptr);
  program.assetKeyboard = &keyboard;
}

// Whether the asset set holds an open keyboard.
inline bool AssetKeyboardOpen() { return program.assetKeyboard != nullptr && program.assetKeyboard->deviceOpened; }

#endif
