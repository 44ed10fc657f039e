#include "shell/main_loop.h"

HWND mainWindow = nullptr;
HINSTANCE appInstance = nullptr;
int isActive = 0;
Session* programSession = nullptr;
Keyboard* assetKeyboard = nullptr;
int windowScale = 1;
