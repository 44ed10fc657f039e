#ifndef QK_WEB_PAGE_API_H
#define QK_WEB_PAGE_API_H

// What the module's exports hand the page's script; the script takes these from the
// module (qk_constants) instead of repeating them.

// The result of qk_advance and qk_run_frames: what happened in the frames that ran.
enum PageStepFlags : int {
  FrameRan = 1,        // at least one frame ran
  PictureChanged = 2,  // the picture to show changed: qk_render has the new one
  CloseRequested = 4,  // the session asked to close (Escape on the title, a watch's end)
  WatchEnded = 8,      // a watched recording has run out of frames
  WatchFailed = 16,    // a watched recording could not go on: qk_message says why
};

// The page's gamepad, as Module.readGamepad() reports it each frame: null (none), or
// {buttons, x, y} with the standard mapping's buttons as bits (bit i: buttons[i].pressed)
// and the left stick's axes from -1 to 1 (y grows downwards).

#endif
