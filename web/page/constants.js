// The numbers the page works with, as the game's module hands them over: the picture's
// size, the step period, the record's size, the name's limit, the title's state, the step
// flags, the keyboard's scan codes and the touch controls' keys.
import { constantsText } from './core.js';

export let constants = null;

export function readConstants(module) {
  constants = Object.freeze(JSON.parse(constantsText(module)));
  return constants;
}
