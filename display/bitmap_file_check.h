#ifndef QK_DISPLAY_BITMAP_FILE_CHECK_H
#define QK_DISPLAY_BITMAP_FILE_CHECK_H

// True when the bitmap file holds every byte its headers announce: the info header,
// the colour table (or colour masks) and the pixel rows or the compressed image
// from the pixel offset on. False as well for a file that cannot be read, a header
// of no known kind, a negative width or an unknown compression.
bool BitmapFileHoldsWhatItAnnounces(const char* path);

#endif
