#ifndef QK_DISPLAY_PICTURE_LOADER_H
#define QK_DISPLAY_PICTURE_LOADER_H

#include <windows.h>

#include "display/display_device.h"

// A device-independent bitmap of the picture from the program's resources or,
// for a name string that is no resource, from that file; scaled to width x height
// unless both are 0. Null when neither gives a picture. The caller deletes it.
HBITMAP LoadPicture(BitmapName bitmap, int width, int height);

#endif
