#include "display/picture_loader.h"

#include "display/bitmap_file_check.h"

HBITMAP LoadPicture(BitmapName bitmap, int width, int height) {
  HANDLE picture = LoadImageA(GetModuleHandleA(nullptr), bitmap, IMAGE_BITMAP, width, height,
                              LR_CREATEDIBSECTION);
  // The system's loader reads past the end of a file whose header claims more than it holds.
  if (picture == nullptr && !IS_INTRESOURCE(bitmap) && BitmapFileHoldsWhatItAnnounces(bitmap)) {
    picture = LoadImageA(nullptr, bitmap, IMAGE_BITMAP, width, height,
                         LR_CREATEDIBSECTION | LR_LOADFROMFILE);
  }
  return static_cast<HBITMAP>(picture);
}
