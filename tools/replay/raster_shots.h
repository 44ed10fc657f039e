#ifndef QK_TOOLS_REPLAY_RASTER_SHOTS_H
#define QK_TOOLS_REPLAY_RASTER_SHOTS_H

#include <string>
#include <vector>

#include "presentation/frame_picture.h"
#include "presentation/picture_raster.h"
#include "session/session.h"

class ReplaySession;

// Composes every frame of a replay and saves the chosen frames as the picture rasteriser
// draws them, without a window, in the same 24-bit bitmap files frame-NNNNNN.bmp as the
// back-buffer shots, so that the two can be compared byte for byte.
class RasterShots {
 public:
  // resources: the folder holding bitmaps/ and glyphs/glyphs.qkga.
  bool Start(ReplaySession& session, const std::vector<int>& frames, const std::string& folder,
             const std::string& resources);
  // False when a chosen frame was not saved or a text had a character without a glyph.
  bool Finish();

  static void OnFrame(ReplaySession& session, void* context);

 private:
  PictureRaster raster;
  TakesEveryPicture drawn;
  std::vector<int> frames;
  std::vector<bool> saved;
  std::string folder;
  int missingGlyphs = 0;
};

#endif
