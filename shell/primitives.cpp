/*
 * Carries out a FramePicture on the display's back buffer. DrawPicture walks the calls and hands
 * each to the text, box or sprite routine. Text and boxes are drawn with GDI through a device
 * context borrowed from the surface, while sprites go to the display's own DrawSprite. The context
 * must be given back before another call uses the surface, so DrawLabel also releases it when no
 * font can be made.
 */
#include <cstdio>
#include <cstring>

#include "display/display_device.h"
#include "presentation/frame_picture.h"
#include "presentation/sprite_table.h"
#include "shell/program.h"

namespace {

// The display's back buffer, or null while there is none to draw on.
IDirectDrawSurface7* BackBuffer(DisplayDevice* display) {
  return display != nullptr ? display->BackBufferSurface() : nullptr;
}

}  // namespace

HRESULT Program::DrawLabel(const char* text, int x, int y, int height, int width, int weight,
                  COLORREF colour, const char* faceName) {
  IDirectDrawSurface7* surface = BackBuffer(display);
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
  // The old font goes back first, since GDI does not delete an object that is still selected into
  // a context.
  SelectObject(context, previousFont);
  DeleteObject(font);

  result = surface->ReleaseDC(context);
  // Any success code becomes S_OK, and a failed release counts as a failed label.
  return FAILED(result) ? result : S_OK;
}

HRESULT Program::FillBox(int x, int y, int width, int height, int penWidth, COLORREF penColour,
                COLORREF brushColour) {
  IDirectDrawSurface7* surface = BackBuffer(display);
  HDC context = nullptr;
  if (surface == nullptr || surface->GetDC(&context) != DD_OK) return E_FAIL;

  HPEN pen = CreatePen(PS_SOLID, penWidth, penColour);
  HGDIOBJ previousPen = SelectObject(context, pen);
  HBRUSH brush = CreateSolidBrush(brushColour);
  HGDIOBJ previousBrush = SelectObject(context, brush);

  // Width and height describe the inside, and the frame is added around it: x 10, width 20 and pen
  // 2 give edges at 8 and 32.
  Rectangle(context, x - penWidth, y - penWidth, x + width + penWidth, y + height + penWidth);

  SelectObject(context, previousPen);
  DeleteObject(pen);
  SelectObject(context, previousBrush);
  DeleteObject(brush);

  surface->ReleaseDC(context);
  return S_OK;
}

HRESULT Program::DrawSpriteAt(int x, int y, Sprite* sprite) {
  if (display == nullptr) return E_POINTER;
  return display->DrawSprite(x, y, sprite, nullptr);
}

HRESULT Program::DrawPicture(const FramePicture& picture) {
  HRESULT result = S_OK;
  for (const PictureCall& call : picture.Calls()) {
    switch (call.kind) {
      case PictureCall::Kind::Text:
        result = DrawLabel(call.text.c_str(), call.x, call.y, call.height, call.width, call.weight,
                           call.colour, call.faceName.c_str());
        break;
      case PictureCall::Kind::Box:
        // The call's rectangle includes the frame, so the pen is taken off both sides and FillBox
        // adds it back: a rectangle 100 wide with pen 2 passes 96 and is drawn 100 wide.
        result = FillBox(call.x, call.y, call.rect.right - call.rect.left - 2 * call.penWidth,
                         call.rect.bottom - call.rect.top - 2 * call.penWidth, call.penWidth,
                         call.penColour, call.brushColour);
        break;
      case PictureCall::Kind::Sprite:
        // The index is checked before it reaches the sprite table; a bad one gives E_INVALIDARG
        // and the loop goes on.
        result = call.sprite >= 0 && call.sprite < SpriteCount ? DrawSpriteAt(call.x, call.y, *SpriteSlot(call.sprite))
                                                             : E_INVALIDARG;
        break;
    }
  }
  return result;
}
