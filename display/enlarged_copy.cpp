/*
 * Enlarges one surface into another by a whole factor, on the CPU, with both surfaces locked.
 * CopyEnlarged checks that formats and sizes agree, widens each source row once with a routine
 * picked by pixel size, then duplicates the widened row downwards. The target is expected to come
 * from CreateEnlargedSurface with the same width, height and scale.
 */
#include "display/enlarged_copy.h"

#include <cstdint>
#include <cstring>

namespace {

template <typename Pixel>
void WidenRow(const uint8_t* from, uint8_t* to, DWORD width, int scale) {
  const Pixel* in = reinterpret_cast<const Pixel*>(from);
  Pixel* out = reinterpret_cast<Pixel*>(to);
  for (DWORD x = 0; x < width; ++x) {
    const Pixel value = in[x];
    for (int k = 0; k < scale; ++k) *out++ = value;
  }
}

// For pixel sizes with no matching integer type, such as 3 bytes: at scale 2, pixels A B become A
// A B B, copied byte by byte.
void WidenPackedRow(const uint8_t* from, uint8_t* to, DWORD width, int scale, DWORD bytes) {
  for (DWORD x = 0; x < width; ++x, from += bytes) {
    for (int k = 0; k < scale; ++k, to += bytes) std::memcpy(to, from, bytes);
  }
}

void WidenAnyRow(const uint8_t* from, uint8_t* to, DWORD width, int scale, DWORD bytes) {
  switch (bytes) {
    case 1: return WidenRow<uint8_t>(from, to, width, scale);
    case 2: return WidenRow<uint16_t>(from, to, width, scale);
    case 4: return WidenRow<uint32_t>(from, to, width, scale);
    default: return WidenPackedRow(from, to, width, scale, bytes);
  }
}

// Guards the raw writes in CopyEnlarged: pixels must be whole bytes, equally deep on both sides,
// and the target exactly scale times as large.
bool Fits(const DDSURFACEDESC2& from, const DDSURFACEDESC2& to, int scale) {
  const DWORD bits = from.ddpfPixelFormat.dwRGBBitCount;
  return bits >= 8 && bits % 8 == 0 && bits == to.ddpfPixelFormat.dwRGBBitCount &&
         to.dwWidth == from.dwWidth * scale && to.dwHeight == from.dwHeight * scale;
}

}  // namespace

HRESULT CreateEnlargedSurface(IDirectDraw7* directDraw, DWORD width, DWORD height, int scale,
                              IDirectDrawSurface7** surface) {
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  description.dwWidth = width * scale;
  description.dwHeight = height * scale;
  *surface = nullptr;
  return directDraw->CreateSurface(&description, surface, nullptr);
}

HRESULT CopyEnlarged(IDirectDrawSurface7* source, IDirectDrawSurface7* target, int scale) {
  DDSURFACEDESC2 from = {};
  from.dwSize = sizeof from;
  HRESULT result = source->Lock(nullptr, &from, DDLOCK_WAIT | DDLOCK_READONLY, nullptr);
  if (FAILED(result)) return result;
  DDSURFACEDESC2 to = {};
  to.dwSize = sizeof to;
  result = target->Lock(nullptr, &to, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
  if (FAILED(result)) {
    // The source is already locked here and has to be released before leaving.
    source->Unlock(nullptr);
    return result;
  }
  if (Fits(from, to, scale)) {
    const DWORD bytes = from.ddpfPixelFormat.dwRGBBitCount / 8;
    // Pixel bytes only; the pitch may be larger, and that padding is not copied.
    const size_t rowBytes = static_cast<size_t>(to.dwWidth) * bytes;
    for (DWORD y = 0; y < from.dwHeight; ++y) {
      const uint8_t* in = static_cast<const uint8_t*>(from.lpSurface) + y * from.lPitch;
      uint8_t* out = static_cast<uint8_t*>(to.lpSurface) + static_cast<size_t>(y) * scale * to.lPitch;
      WidenAnyRow(in, out, from.dwWidth, scale, bytes);
      // The first row of the block is done, so scale - 1 copies remain. At scale 3, source row 2
      // fills target rows 6, 7 and 8.
      for (int k = 1; k < scale; ++k) std::memcpy(out + k * to.lPitch, out, rowBytes);
    }
  } else {
    result = E_FAIL;
  }
  target->Unlock(nullptr);
  source->Unlock(nullptr);
  return result;
}
