#include "display/palette_entries.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);

// Table entries announced by a header of at most 8 bits per pixel.
DWORD AnnouncedColourCount(const BITMAPINFOHEADER& header) {
  if (header.biBitCount > 8) return 0;
  const DWORD count = header.biClrUsed != 0 ? header.biClrUsed : 1u << header.biBitCount;
  // biClrUsed may claim more colours than a palette has room for.
  return std::min<DWORD>(count, kPaletteSize);
}

HRESULT ReadFromResource(HMODULE module, HRSRC resource, PALETTEENTRY (&entries)[kPaletteSize]) {
  HGLOBAL handle = LoadResource(module, resource);
  const BYTE* data = handle != nullptr ? static_cast<const BYTE*>(LockResource(handle)) : nullptr;
  if (data == nullptr) return E_FAIL;

  // Nothing is read past the resource: a header or table that runs past it is refused.
  const DWORD size = SizeofResource(module, resource);
  DWORD headerSize = 0;
  if (size < sizeof headerSize) return E_FAIL;
  std::memcpy(&headerSize, data, sizeof headerSize);
  if (headerSize > size) return E_FAIL;
  if (headerSize < kInfoHeaderSize) return S_OK;  // no colours are read behind a core header

  BITMAPINFOHEADER header;
  std::memcpy(&header, data, sizeof header);
  const DWORD count = AnnouncedColourCount(header);
  if (count > (size - headerSize) / sizeof(RGBQUAD)) return E_FAIL;
  const BYTE* table = data + headerSize;
  for (DWORD i = 0; i < count; ++i) {
    RGBQUAD quad;
    std::memcpy(&quad, table + i * sizeof quad, sizeof quad);
    entries[i] = PALETTEENTRY{quad.rgbRed, quad.rgbGreen, quad.rgbBlue, 0};
  }
  return S_OK;
}

bool ReadExactly(HANDLE file, void* buffer, DWORD size) {
  DWORD read = 0;
  return ReadFile(file, buffer, size, &read, nullptr) && read == size;
}

HRESULT ReadFromFile(const char* path, PALETTEENTRY (&entries)[kPaletteSize]) {
  HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;

  BITMAPFILEHEADER fileHeader;
  BITMAPINFOHEADER header;
  const bool complete = ReadExactly(file, &fileHeader, sizeof fileHeader) &&
                        ReadExactly(file, &header, sizeof header) &&
                        ReadExactly(file, entries, sizeof entries);
  CloseHandle(file);
  if (!complete) return E_FAIL;

  // The file was read as a 40-byte header and then the table: behind a longer
  // header those bytes are not the table.
  const DWORD count = header.biSize == kInfoHeaderSize ? AnnouncedColourCount(header) : 0;
  for (DWORD i = 0; i < count; ++i) std::swap(entries[i].peRed, entries[i].peBlue);
  return S_OK;
}

}  // namespace

HRESULT ReadPaletteEntries(BitmapName bitmap, PALETTEENTRY (&entries)[kPaletteSize]) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC resource = FindResourceA(module, bitmap, RT_BITMAP);
  if (resource != nullptr) return ReadFromResource(module, resource, entries);
  if (!IS_INTRESOURCE(bitmap)) return ReadFromFile(bitmap, entries);
  return E_FAIL;
}
