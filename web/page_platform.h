#ifndef QK_WEB_PAGE_PLATFORM_H
#define QK_WEB_PAGE_PLATFORM_H

#include <cstdint>
#include <string>

#include "game/high_score_record.h"

// What the page's program reads and sets of the page's platform entries.
// A fast run skips every wait, moving the clock on instead.
void SetPageFast(bool on);
bool PageFast();
// The game asked to close (Escape on the title), or the page's program did.
bool PageCloseRequested();
void RequestPageClose();
// The page's clock at the browser's time now.
uint32_t PageMilliseconds(double now);
// The text saved in the name dialog since the last take, as typed (UTF-8); empty when none.
std::string TakeTypedName();
// Hands the record file to the page to keep.
void KeepPageRecordFile();

#endif
