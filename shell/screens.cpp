/*
 * Marks the session's picture as stale, or does nothing while no session exists.
 */
#include "shell/screens.h"

#include "session/session.h"
#include "shell/main_loop.h"

void RedrawNextFrame() {
  if (programSession != nullptr) programSession->picture.Invalidate();
}
