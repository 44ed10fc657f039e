#include "display/picture_loader.h"

HBITMAP LoadPicture(BitmapName bitmap, int width, int height) {
  HANDLE picture = LoadImageA(GetModuleHandleA(nullptr), bitmap, IMAGE_BITMAP, width, height,
                              LR_CREATEDIBSECTION);
  if (picture == nullptr && !IS_INTRESOURCE(bitmap)) {
    picture = LoadImageA(nullptr, bitmap, IMAGE_BITMAP, width, height,
                         LR_CREATEDIBSECTION | LR_LOADFROMFILE);
  }
  return static_cast<HBITMAP>(picture);
}
