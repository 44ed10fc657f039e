/*
 * Records a frame as a list of drawing calls, compares such lists and prints them. The Add methods
 * each start from a zeroed PictureCall, fill in the fields of their kind and append it, so the
 * order of calls is the order of drawing. Equality and Describe then read just the fields that the
 * kind uses.
 */
#include "presentation/frame_picture.h"

#include <cstdio>

bool PictureCall::operator==(const PictureCall& other) const {
  if (kind != other.kind || x != other.x || y != other.y) return false;
  switch (kind) {
    case Kind::Text:
      return text == other.text && height == other.height && width == other.width &&
             weight == other.weight && colour == other.colour && faceName == other.faceName;
    case Kind::Box:
      return rect == other.rect && penWidth == other.penWidth && penColour == other.penColour &&
             brushColour == other.brushColour;
    case Kind::Sprite:
      return sprite == other.sprite;
  }
  // Reached only when kind holds none of the three values.
  return false;
}

void FramePicture::AddText(const char* text, int x, int y, int height, int width, int weight,
                           Colour colour, const char* faceName) {
  PictureCall call{};
  call.kind = PictureCall::Kind::Text;
  call.x = x;
  call.y = y;
  // The string copies the characters, so a caller's local buffer may go out of scope once the call
  // is added.
  call.text = text;
  call.height = height;
  call.width = width;
  call.weight = weight;
  call.colour = colour;
  call.faceName = faceName;
  calls.push_back(std::move(call));
}

void FramePicture::AddBox(int x, int y, int width, int height, int penWidth, Colour penColour,
                          Colour brushColour) {
  PictureCall call{};
  call.kind = PictureCall::Kind::Box;
  call.x = x;
  call.y = y;
  // The pen lies outside the given area: (47, 303) with size 160 by 95 and pen 1 gives 46, 302,
  // 208, 399.
  call.rect = {x - penWidth, y - penWidth, x + width + penWidth, y + height + penWidth};
  call.penWidth = penWidth;
  call.penColour = penColour;
  call.brushColour = brushColour;
  calls.push_back(std::move(call));
}

void FramePicture::AddSprite(int x, int y, int sprite) {
  PictureCall call{};
  call.kind = PictureCall::Kind::Sprite;
  call.x = x;
  call.y = y;
  call.sprite = sprite;
  calls.push_back(std::move(call));
}

std::string FramePicture::Describe() const {
  std::string out;
  char line[200];
  for (const PictureCall& call : calls) {
    switch (call.kind) {
      case PictureCall::Kind::Text:
        // snprintf cuts the line at 199 characters; the text is appended on its own, so its length
        // has no such limit.
        std::snprintf(line, sizeof line, "text %d,%d h%d w%d wt%d %06X %s: ", call.x, call.y, call.height,
                      call.width, call.weight, static_cast<unsigned>(call.colour), call.faceName.c_str());
        out += line;
        out += call.text;
        break;
      case PictureCall::Kind::Box:
        std::snprintf(line, sizeof line, "box %d,%d-%d,%d pen %d %06X brush %06X", call.rect.left,
                      call.rect.top, call.rect.right, call.rect.bottom, call.penWidth,
                      static_cast<unsigned>(call.penColour), static_cast<unsigned>(call.brushColour));
        out += line;
        break;
      case PictureCall::Kind::Sprite:
        std::snprintf(line, sizeof line, "sprite %d at %d,%d", call.sprite, call.x, call.y);
        out += line;
        break;
    }
    out += '\n';
  }
  return out;
}
