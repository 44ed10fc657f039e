#include "presentation/frame_picture.h"

#include "display/display_device.h"
#include "presentation/primitives.h"
#include "shell/assets.h"

FramePicture* capturingPicture = nullptr;

bool FramePicture::Call::operator==(const Call& other) const {
  return kind == other.kind && x == other.x && y == other.y && width == other.width &&
         height == other.height && weightOrPen == other.weightOrPen && colour == other.colour &&
         brushColour == other.brushColour && sprite == other.sprite && text == other.text &&
         faceName == other.faceName;
}

void FramePicture::AddText(const char* text, int x, int y, int height, int width, int weight,
                           COLORREF colour, const char* faceName) {
  calls.push_back(Call{Kind::Text, x, y, width, height, weight, colour, 0, nullptr, text, faceName});
}

void FramePicture::AddBox(int x, int y, int width, int height, int penWidth, COLORREF penColour,
                          COLORREF brushColour) {
  calls.push_back(Call{Kind::Box, x, y, width, height, penWidth, penColour, brushColour, nullptr, {}, {}});
}

void FramePicture::AddSprite(int x, int y, Sprite* sprite) {
  calls.push_back(Call{Kind::Sprite, x, y, 0, 0, 0, 0, 0, sprite, {}, {}});
}

void FramePicture::Draw() const {
  FramePicture* const capturing = capturingPicture;
  capturingPicture = nullptr;
  for (const Call& call : calls) {
    switch (call.kind) {
      case Kind::Text:
        DrawLabel(call.text.c_str(), call.x, call.y, call.height, call.width, call.weightOrPen,
                  call.colour, call.faceName.c_str());
        break;
      case Kind::Box:
        FillBox(call.x, call.y, call.width, call.height, call.weightOrPen, call.colour,
                call.brushColour);
        break;
      case Kind::Sprite:
        DrawSpriteAt(call.x, call.y, call.sprite);
        break;
    }
  }
  capturingPicture = capturing;
}
