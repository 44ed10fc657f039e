#ifndef QK_GAME_FRAME_INPUT_H
#define QK_GAME_FRAME_INPUT_H

// Where the frame update gets its input when it is not simply the keyboard device: a
// session that writes every frame's input down, or one that plays a recording instead.
class FrameInput {
 public:
  // Brings the keyboard to this frame's keys; false when no frame is to run.
  virtual bool UpdateKeyboard() = 0;
  // After the frame's step.
  virtual void FrameStepped() = 0;
  // The player chose the menu's start command; false to ignore it.
  virtual bool StartCommandChosen() = 0;

 protected:
  ~FrameInput() = default;
};

// Null: the keyboard device alone.
extern FrameInput* frameInput;

#endif
