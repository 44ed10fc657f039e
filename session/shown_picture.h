#ifndef QK_SESSION_SHOWN_PICTURE_H
#define QK_SESSION_SHOWN_PICTURE_H

#include "presentation/frame_picture.h"

struct World;

// The one place that decides whether a frame's picture must be drawn: every frame is
// composed, and drawn only when it differs from the picture already shown.
class ShownPicture {
 public:
  // The frame has reached its drawing: the world's picture counters step into it, then its
  // game is composed into the frame's picture. True when it must be drawn. Once for each
  // frame drawn or left out as unchanged; a frame the display cannot take does not come here.
  bool ComposeFrame(World& world);
  // The frame's picture has been drawn and shown.
  void MarkShown();
  // What is on the screen is gone or stale: the next frame is drawn whatever it shows.
  void Invalidate() { anyShown = false; }
  // The picture last drawn is on the screen again (shown anew without a frame).
  void MarkShownAgain() { anyShown = hasDrawn; }

  const FramePicture& frame() const { return framePicture; }
  // The picture on the screen; meaningful while isShown().
  const FramePicture& shown() const { return shownPicture; }
  bool isShown() const { return anyShown; }

  // Every frame drawn, changed or not, as the program once did.
  bool drawEveryFrame = false;

 private:
  FramePicture framePicture;
  FramePicture shownPicture;
  bool anyShown = false;
  bool hasDrawn = false;
};

#endif
