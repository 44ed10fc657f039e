/*
 * Builds the dialog as boxes and text added to a copy of the picture beneath, so that picture
 * stays untouched and each redraw can start from it again. The button boxes use the same areas the
 * mouse is tested against.
 */
#include "sdl/name_dialog_picture.h"

namespace {

constexpr const char* fontFace = "Comic Sans MS";
// The record panel's label and value styles: the atlas holds every byte in the value style.
constexpr int labelHeight = 0, labelWidth = 6;
constexpr int valueHeight = 20, valueWidth = 7;
constexpr int normalWeight = 400;

constexpr Colour light = 0x00FAFAFA;
constexpr Colour labelColour = 0x00C8C8C8;
constexpr Colour nameColour = 0x0084C8F6;
constexpr Colour outline = 0x00969696;
constexpr Colour face = 0x00301810;
constexpr Colour captionBar = 0x00804020;
constexpr Colour black = 0x00000000;

void Value(FramePicture& picture, const std::string& text, int x, int y, Colour colour) {
  picture.AddText(text.c_str(), x, y, valueHeight, valueWidth, normalWeight, colour, fontFace);
}

// The default button differs only in its border, 3 wide and lighter. Text 20 high placed 2 below
// the top is centred in an area 24 high.
void Button(FramePicture& picture, const DialogButtonArea& area, const char* text, int textX, bool isDefault) {
  picture.AddBox(area.left, area.top, area.width, area.height, isDefault ? 3 : 1, isDefault ? light : labelColour,
                 black);
  Value(picture, text, textX, area.top + 2, light);
}

}  // namespace

FramePicture NameDialogPicture(const FramePicture& under, const std::string& name) {
  FramePicture picture = under;
  picture.AddBox(22, 190, 211, 100, 1, outline, face);
  picture.AddBox(22, 190, 211, 24, 1, outline, captionBar);
  Value(picture, "YOU HAVE MAX SCORE!!", 32, 192, light);
  picture.AddText("NAME : ", 32, 228, labelHeight, labelWidth, normalWeight, labelColour, fontFace);
  picture.AddBox(80, 222, 143, 26, 1, labelColour, black);
  // The caret after the last character: the field is always where typing goes.
  Value(picture, name + "_", 85, 225, nameColour);
  // Each textX centres its caption at 7 a character: SAVE takes 28 of 88, so 32 + 30 = 62; NOT
  // SAVE takes 56, so 135 + 16 = 151.
  Button(picture, saveButtonArea, "SAVE", 62, true);
  Button(picture, notSaveButtonArea, "NOT SAVE", 151, false);
  return picture;
}
