#ifndef QK_PRESENTATION_FRAME_PICTURE_H
#define QK_PRESENTATION_FRAME_PICTURE_H

#include <windows.h>

#include <string>
#include <vector>

class Sprite;

// Everything one frame draws on the cleared back buffer, as the list of drawing calls
// in their order. Two equal lists make the same picture, so a frame whose list equals
// the one already in the window need not be drawn or presented.
class FramePicture {
 public:
  void Clear() { calls.clear(); }
  void AddText(const char* text, int x, int y, int height, int width, int weight, COLORREF colour,
               const char* faceName);
  void AddBox(int x, int y, int width, int height, int penWidth, COLORREF penColour,
              COLORREF brushColour);
  void AddSprite(int x, int y, Sprite* sprite);
  bool operator==(const FramePicture& other) const { return calls == other.calls; }
  bool operator!=(const FramePicture& other) const { return !(*this == other); }
  // Makes the calls on the back buffer, ignoring each one's failure as a frame does.
  void Draw() const;

 private:
  enum class Kind { Text, Box, Sprite };
  struct Call {
    Kind kind;
    int x, y, width, height;
    int weightOrPen;      // the font's weight, or the pen's width
    COLORREF colour;      // the text's, or the pen's
    COLORREF brushColour;
    Sprite* sprite;
    std::string text;
    std::string faceName;
    bool operator==(const Call& other) const;
  };
  std::vector<Call> calls;
};

// While set, the drawing primitives add their calls to this picture instead of drawing.
extern FramePicture* capturingPicture;

#endif
