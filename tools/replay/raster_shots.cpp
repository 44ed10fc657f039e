/*
 * Saves chosen frames of a replay as bitmaps drawn in memory, with no window involved. Start loads
 * the sprites and glyph atlas into the rasteriser, then puts itself into the session as output
 * target and observer. From then on NotifyObserver leads to OnFrame, which has the session draw,
 * rasterises the picture shown and writes it out if its number was chosen. Finish must come after
 * the last frame, as it judges the saved flags and glyph count gathered on the way.
 */
#include "tools/replay/raster_shots.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "game/game.h"
#include "game/layout.h"
#include "presentation/composition.h"
#include "tools/replay/replay_session.h"
#include "tools/replay/shot_bitmap.h"

namespace {

// RGBA rows top first as the bitmap file's BGR rows, bottom first.
std::vector<uint8_t> BitmapRows(const std::vector<uint8_t>& rgba) {
  // Bitmap rows are padded to a multiple of four bytes: a width of 255 would take 765 bytes,
  // rounded up to 768.
  const size_t rowBytes = (PictureWidth * 3 + 3) & ~3u;
  std::vector<uint8_t> rows(rowBytes * PictureHeight, 0);
  for (int y = 0; y < PictureHeight; ++y) {
    uint8_t* target = rows.data() + static_cast<size_t>(PictureHeight - 1 - y) * rowBytes;
    for (int x = 0; x < PictureWidth; ++x) {
      const uint8_t* pixel = rgba.data() + (static_cast<size_t>(y) * PictureWidth + x) * 4;
      target[x * 3] = pixel[2];
      target[x * 3 + 1] = pixel[1];
      target[x * 3 + 2] = pixel[0];
    }
  }
  return rows;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  uint8_t buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes->insert(bytes->end(), buffer, buffer + got);
  std::fclose(in);
  return true;
}

}  // namespace

// The session is touched only after the files have loaded, so a failed Start leaves it as it was.
// Afterwards it holds plain pointers to this object, which must stay alive and in place while
// frames run.
bool RasterShots::Start(ReplaySession& session, const std::vector<int>& chosenFrames, const std::string& outputFolder,
                        const std::string& resources) {
  frames = chosenFrames;
  saved.assign(frames.size(), false);
  folder = outputFolder.empty() ? std::string(".") : outputFolder;
  // A folder that cannot be made is not reported here; it shows later, when the bitmaps fail to
  // save.
  std::error_code ignored;
  if (!frames.empty()) std::filesystem::create_directories(folder, ignored);
  std::vector<uint8_t> sprites, atlas;
  if (!ReadSpriteSheet((resources + "/bitmaps").c_str(), &sprites)) {
    std::fprintf(stderr, "replay: cannot read the sprites in %s/bitmaps\n", resources.c_str());
    return false;
  }
  const std::string atlasPath = resources + "/glyphs/glyphs.qkga";
  if (!ReadFile(atlasPath, &atlas) || !raster.SetGlyphs(atlas.data(), atlas.size())) {
    std::fprintf(stderr, "replay: cannot read the glyph atlas %s\n", atlasPath.c_str());
    return false;
  }
  raster.SetSprites(sprites.data());
  session.output.target = &drawn;
  session.session.picture.drawEveryFrame = true;
  session.observer = OnFrame;
  session.observerContext = this;
  return true;
}

void RasterShots::OnFrame(ReplaySession& replay, void* context) {
  auto* shots = static_cast<RasterShots*>(context);
  // Every replayed frame reaches the drawing, as on a display that always takes it.
  replay.session.Draw(false);
  const FramePicture& picture = replay.session.picture.shown();
  const int frame = replay.frame();
  for (size_t i = 0; i < shots->frames.size(); ++i) {
    // A number listed twice has two entries, and both are marked in this one call, the second
    // writing the same file again.
    if (shots->frames[i] != frame || shots->saved[i]) continue;
    std::vector<uint8_t> rgba(static_cast<size_t>(PictureWidth) * PictureHeight * 4);
    const int missing = shots->raster.Draw(picture, rgba.data());
    if (missing != 0) {
      std::fprintf(stderr, "replay: frame %d: %d characters have no glyph in the atlas\n", frame, missing);
      // The picture is still saved, but Finish will return false.
      shots->missingGlyphs += missing;
    }
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.bmp", frame);
    if (WriteShotBitmap(shots->folder + name, BitmapRows(rgba), PictureWidth, PictureHeight)) {
      shots->saved[i] = true;
    } else {
      std::fprintf(stderr, "replay: cannot save %s%s\n", shots->folder.c_str(), name);
    }
  }
}

bool RasterShots::Finish() {
  bool complete = missingGlyphs == 0;
  // Names every unsaved frame instead of stopping at the first, including those beyond the
  // replay's end.
  for (size_t i = 0; i < frames.size(); ++i) {
    if (saved[i]) continue;
    std::fprintf(stderr, "replay: frame %d was not saved\n", frames[i]);
    complete = false;
  }
  return complete;
}
