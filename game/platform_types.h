#ifndef QK_GAME_PLATFORM_TYPES_H
#define QK_GAME_PLATFORM_TYPES_H

// The rules and the keyboard tracker hold window and module handles only to pass
// them on; on a host without Win32 they are opaque pointers.
#ifdef _WIN32
#include <windows.h>
using WindowHandle = HWND;
using InstanceHandle = HINSTANCE;
#else
using WindowHandle = void*;
using InstanceHandle = void*;
#endif

#endif
