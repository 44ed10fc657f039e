/*
 * Draws text, boxes and sprites, and builds gauges and numbers from them. The three basic calls
 * look at capturingPicture first: while it is set they only add themselves to that picture and
 * return S_OK, needing no display; otherwise they draw on the display's back buffer. Gauges and
 * numbers go through the same calls, so a picture holds them as plain boxes and text.
 */
#include "presentation/primitives.h"

#include <cstdio>
#include <cstring>

#include "display/display_device.h"
#include "presentation/frame_picture.h"
#include "shell/assets.h"

int shownScore = 0;

namespace {

// A COLORREF is 0x00BBGGRR, red in the lowest byte, so 0x0000FFFF is yellow and 0x00F4B8A8 a light
// blue.
constexpr COLORREF gaugeEmptyColour = 0x00646464;
constexpr COLORREF gaugeFilledColour = 0x00F4B8A8;
constexpr COLORREF numberColour = 0x0000FFFF;

// The display's back buffer, or null while there is none to draw on.
IDirectDrawSurface7* BackBuffer() {
  return display != nullptr ? display->BackBufferSurface() : nullptr;
}

}  // namespace

HRESULT DrawLabel(const char* text, int x, int y, int height, int width, int weight,
                  COLORREF colour, const char* faceName) {
  if (capturingPicture != nullptr) {
    capturingPicture->AddText(text, x, y, height, width, weight, colour, faceName);
    return S_OK;
  }
  IDirectDrawSurface7* surface = BackBuffer();
  if (surface == nullptr) return E_POINTER;
  HDC context = nullptr;
  HRESULT result = surface->GetDC(&context);
  if (FAILED(result)) return result;

  SetBkMode(context, TRANSPARENT);
  SetTextColor(context, colour);
  HFONT font = CreateFontA(height, width, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, faceName);
  if (font == nullptr) {
    surface->ReleaseDC(context);
    return E_FAIL;
  }
  HGDIOBJ previousFont = SelectObject(context, font);
  TextOutA(context, x, y, text, static_cast<int>(std::strlen(text)));
  SelectObject(context, previousFont);
  DeleteObject(font);

  result = surface->ReleaseDC(context);
  return FAILED(result) ? result : S_OK;
}

HRESULT FillBox(int x, int y, int width, int height, int penWidth, COLORREF penColour,
                COLORREF brushColour) {
  if (capturingPicture != nullptr) {
    capturingPicture->AddBox(x, y, width, height, penWidth, penColour, brushColour);
    return S_OK;
  }
  IDirectDrawSurface7* surface = BackBuffer();
  HDC context = nullptr;
  if (surface == nullptr || surface->GetDC(&context) != DD_OK) return E_FAIL;

  HPEN pen = CreatePen(PS_SOLID, penWidth, penColour);
  HGDIOBJ previousPen = SelectObject(context, pen);
  HBRUSH brush = CreateSolidBrush(brushColour);
  HGDIOBJ previousBrush = SelectObject(context, brush);

  // Rectangle leaves out its right column and bottom row, so a pen 1 wide lies on columns x - 1
  // and x + width, around exactly width x height pixels of brush.
  Rectangle(context, x - penWidth, y - penWidth, x + width + penWidth, y + height + penWidth);

  // GDI does not delete an object still selected into a DC, so the old pen and brush go back
  // first.
  SelectObject(context, previousPen);
  DeleteObject(pen);
  SelectObject(context, previousBrush);
  DeleteObject(brush);

  surface->ReleaseDC(context);
  return S_OK;
}

HRESULT DrawSpriteAt(int x, int y, Sprite* sprite) {
  if (capturingPicture != nullptr) {
    capturingPicture->AddSprite(x, y, sprite);
    return S_OK;
  }
  if (display == nullptr) return E_POINTER;
  return display->DrawSprite(x, y, sprite, nullptr);
}

// The empty part is drawn from the top and the filled part second, from the bottom up. Their
// outlines share row y + height - filled - 1, where the filled colour wins by being drawn last.
HRESULT DrawGauge(int x, int y, int width, int height, int filled) {
  FillBox(x, y, width, height - filled - 1, 1, gaugeEmptyColour, gaugeEmptyColour);
  return FillBox(x, y + height - filled, width, filled, 1, gaugeFilledColour, gaugeFilledColour);
}

HRESULT DrawNumber(int x, int y, int value) {
  char text[12];
  // Twelve bytes hold the longest int, "-2147483648", and its NUL.
  std::snprintf(text, sizeof text, "%-5d", value);
  return DrawLabel(text, x, y, 0, 8, FW_SEMIBOLD, numberColour, "Comic Sans MS");
}

// Climbs by 10 per call, so a score going from 0 to 30 takes three drawn frames to show. Only a
// score of 0 brings the shown value down again.
HRESULT DrawRollingScore(int x, int y, int score) {
  if (score == 0) shownScore = 0;
  if (shownScore < score) shownScore += 10;
  return DrawNumber(x, y, shownScore);
}
