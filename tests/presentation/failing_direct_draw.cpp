/*
 * Swaps a failing wrapper into a device's DirectDraw slot and counts the live wrappers.
 */
#include "tests/presentation/failing_direct_draw.h"

int FailingDirectDraw::liveObjects = 0;

FailingDirectDraw* InterposeFailingDirectDraw(IDirectDraw7** deviceSlot) {
  auto* fake = new FailingDirectDraw(*deviceSlot);
  ++FailingDirectDraw::liveObjects;
  *deviceSlot = fake;
  return fake;
}
