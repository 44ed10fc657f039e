#include "shell/main_loop.h"

HWND mainWindow = nullptr;
HINSTANCE appInstance = nullptr;
int isActive = 0;
uint32_t lastFrameTime = 0;
int windowScale = 1;
