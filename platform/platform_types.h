#ifndef QK_PLATFORM_PLATFORM_TYPES_H
#define QK_PLATFORM_PLATFORM_TYPES_H

// The rules and the keyboard tracker hold window and module handles only to pass
// them on. On Windows they are the system's own HWND and HINSTANCE, declared as its
// headers declare them so that the engine needs none of those headers; elsewhere they
// are opaque pointers.
#ifdef _WIN32
struct HWND__;
struct HINSTANCE__;
using WindowHandle = HWND__*;
using InstanceHandle = HINSTANCE__*;
#else
using WindowHandle = void*;
using InstanceHandle = void*;
#endif

// The most bytes of a name the name dialog hands over; the record keeps them and a NUL.
constexpr int NameLimit = 20;

#endif
