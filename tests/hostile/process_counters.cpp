/*
 * Measures the GDI objects and the private memory of the running process. LiveGdiObjects asks the
 * system first and, when that yields zero, counts the used entries of the handle table it reaches
 * through the process environment block. A failed measurement gives -1 for the objects and 0 for
 * the bytes, so callers should tell these from real counts.
 */
#include "tests/hostile/process_counters.h"

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdint>
#include <cstring>

namespace {

// One entry of the GDI handle table that the process environment block points at.
struct GdiHandleEntry {
  uint64_t object;
  uint16_t processId;
  uint16_t count;
  uint16_t unique;
  uint8_t type;  // 0: free
  uint8_t flags;
  uint64_t userData;
};
// The table is walked by index, so a wrong size would misplace each entry after the first: 8 + 2 +
// 2 + 2 + 1 + 1 + 8 = 24.
static_assert(sizeof(GdiHandleEntry) == 24, "64-bit handle table entry");

constexpr int handleTableEntries = 0x10000;
constexpr size_t pebGdiHandleTableOffset = 0xF8;  // 64-bit process environment block

const GdiHandleEntry* GdiHandleTable() {
  PROCESS_BASIC_INFORMATION information = {};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &information,
                                sizeof information, nullptr) != 0) {
    return nullptr;
  }
  const auto* peb = reinterpret_cast<const BYTE*>(information.PebBaseAddress);
  const GdiHandleEntry* table = nullptr;
  // The block holds a pointer to the table, so this copies the eight bytes of the address, not the
  // entries.
  std::memcpy(&table, peb + pebGdiHandleTableOffset, sizeof table);
  return table;
}

}  // namespace

int LiveGdiObjects() {
  const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  // Zero can mean a failed call as well as no objects, so it is not taken as the answer.
  if (counted != 0) return static_cast<int>(counted);
  const GdiHandleEntry* table = GdiHandleTable();
  if (table == nullptr) return -1;
  int live = 0;
  for (int i = 0; i < handleTableEntries; ++i) {
    if (table[i].type != 0) ++live;
  }
  return live;
}

size_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters = {};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters)) {
    return 0;
  }
  return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}
