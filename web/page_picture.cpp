#include "web/page_picture.h"

#include <cstdio>

#include "game/game.h"
#include "game/layout.h"
#include "presentation/composition.h"
#include "presentation/frame_picture.h"
#include "web/page_raster.h"

namespace {

uint8_t pixels[PictureWidth * PictureHeight * 4];
PageRaster raster;
FramePicture composed;
FramePicture shown;
bool anyShown = false;
std::string texts;

void DescribeTexts() {
  texts.clear();
  char numbers[100];
  for (const PictureCall& call : shown.Calls()) {
    if (call.kind != PictureCall::Kind::Text) continue;
    std::snprintf(numbers, sizeof numbers, "%d %d %d %d %d %u ", call.x, call.y, call.height, call.width,
                  call.weight, static_cast<unsigned>(call.colour));
    texts += numbers;
    for (unsigned char c : call.text) {
      std::snprintf(numbers, sizeof numbers, "%02x", c);
      texts += numbers;
    }
    texts += '\n';
  }
}

}  // namespace

bool LoadPageSprites(const uint8_t* sheet, int length) { return raster.LoadSprites(sheet, length); }

bool ComposePageFrame() {
  composed.Clear();
  ComposeFrame(*game, composed);
  return !anyShown || composed != shown;
}

const uint8_t* RasterisePageFrame() {
  if (!anyShown || composed != shown) {
    shown = composed;
    anyShown = true;
    raster.Draw(shown, pixels);
    DescribeTexts();
  }
  return pixels;
}

const std::string& PageFrameTexts() { return texts; }
