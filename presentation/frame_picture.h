#ifndef QK_PRESENTATION_FRAME_PICTURE_H
#define QK_PRESENTATION_FRAME_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

// A colour as 0x00BBGGRR, low byte red, as Windows' GDI takes it.
using Colour = uint32_t;

// Right and bottom are outside the rectangle.
struct PictureRect {
  int left, top, right, bottom;
  bool operator==(const PictureRect& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

// One drawing call of a frame, in terms every platform can execute.
struct PictureCall {
  enum class Kind : uint8_t { Text, Box, Sprite };
  Kind kind;
  int x, y;                 // text: the origin its first glyph cell starts at; sprite: top left
  std::string text;         // text: the bytes as drawn, in the ANSI code page
  int height, width, weight;  // text: the font's cell height (0: the face's default), width, weight
  Colour colour;            // text
  std::string faceName;     // text
  PictureRect rect;         // box: the outline's outer rectangle, the filled area grown by the pen on every side
  int penWidth;             // box
  Colour penColour, brushColour;  // box
  int sprite;               // sprite: its entry in the sprite table
  bool operator==(const PictureCall& other) const;
};

// Everything one frame draws on a cleared (black) picture, as the list of drawing calls
// in their order. Two equal lists make the same picture, so a frame whose list equals
// the one already shown need not be drawn or presented.
class FramePicture {
 public:
  void Clear() { calls.clear(); }
  void AddText(const char* text, int x, int y, int height, int width, int weight, Colour colour,
               const char* faceName);
  // The area (x, y, width, height) filled with the brush, inside an outline penWidth wide.
  void AddBox(int x, int y, int width, int height, int penWidth, Colour penColour, Colour brushColour);
  void AddSprite(int x, int y, int sprite);
  const std::vector<PictureCall>& Calls() const { return calls; }
  bool operator==(const FramePicture& other) const { return calls == other.calls; }
  bool operator!=(const FramePicture& other) const { return !(*this == other); }
  // One line per call, every field in it.
  std::string Describe() const;

 private:
  std::vector<PictureCall> calls;
};

#endif
