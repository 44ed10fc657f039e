#ifndef QK_WEB_PAGE_PLATFORM_H
#define QK_WEB_PAGE_PLATFORM_H

#include <cstdint>

#include "game/high_score_record.h"
#include "platform/system.h"

// The page's system, which the page's session is handed.
System& PageSystem();

// What the page's program reads and sets of the page's system.
// A fast run skips every wait, moving the clock on instead.
void SetPageFast(bool on);
bool PageFast();
// The game asked to close (Escape on the title), or the page's program did.
bool PageCloseRequested();
void RequestPageClose();
// The page's clock at the browser's time now.
uint32_t PageMilliseconds(double now);
// Hands the record file to the page to keep.
void KeepPageRecordFile();

#endif
