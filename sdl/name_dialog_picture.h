#ifndef QK_SDL_NAME_DIALOG_PICTURE_H
#define QK_SDL_NAME_DIALOG_PICTURE_H

#include <string>

#include "presentation/frame_picture.h"

// The name dialog drawn over the game's picture in the game's own text styles, with the
// Windows dialog's caption, label, field and buttons. Coordinates are the picture's.
struct DialogButtonArea {
  int left, top, width, height;
  bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};
constexpr DialogButtonArea saveButtonArea{32, 258, 88, 24};
constexpr DialogButtonArea notSaveButtonArea{135, 258, 88, 24};

// under, with the dialog on top and name (code page 1252) in its field.
FramePicture NameDialogPicture(const FramePicture& under, const std::string& name);

#endif
