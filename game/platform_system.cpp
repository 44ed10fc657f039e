/*
 * Passes the calls defined here straight to the entries of platform and keeps no state, so a
 * replaced entry serves the next call.
 */
#include "game/game_system.h"
#include "platform/platform.h"

uint32_t PlatformSystem::Milliseconds() { return platform.milliseconds(); }

void PlatformSystem::Sleep(uint32_t duration) { platform.sleepMilliseconds(duration); }

intptr_t PlatformSystem::ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) {
  return platform.showNameDialog(instance, owner, name);
}

void PlatformSystem::RequestClose(WindowHandle window) { platform.requestClose(window); }
