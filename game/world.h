#ifndef QK_GAME_WORLD_H
#define QK_GAME_WORLD_H

#include "game/game.h"
#include "game/picture_counters.h"
#include "input/keyboard.h"

// One game as a value: the rules with their random source and record, the keyboard tracker
// and the picture's counters, everything a frame changes. A copy is a world of its own, to
// step and compose beside the original; it is copied only by construction.
struct World {
  World(WindowHandle window, InstanceHandle instance, int originX, int originY)
      : game(window, instance, originX, originY), keyboard(window, instance), counters() {}
  World(const World&) = default;
  World& operator=(const World&) = delete;

  // One frame that is drawn, with the keys the tracker holds now: the rules, then the counters.
  void Step(System& system) { StepGame(game, keyboard, counters, system); }

  Game game;
  Keyboard keyboard;
  PictureCounters counters;
};

#endif
