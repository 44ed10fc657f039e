// The keyboard: the game's keys by where they are on the keyboard (KeyboardEvent.code), held
// while they are down; every key up when the page loses the focus.
import { constants } from './constants.js';
import { press, release, releaseAll } from './keys.js';
import { answered, input } from './pacing.js';

export function wireKeyboard({ dialogOpen, used }) {
  window.addEventListener('keydown', (event) => {
    if (dialogOpen()) return;
    const code = constants.scanCodes[event.code];
    if (code === undefined) return;
    event.preventDefault();
    used();
    if (event.repeat) return;
    answered(() => press('keyboard', code));
  });
  window.addEventListener('keyup', (event) => {
    const code = constants.scanCodes[event.code];
    if (code === undefined) return;
    if (!dialogOpen()) event.preventDefault();
    input(() => release('keyboard', code));
  });
  window.addEventListener('blur', () => input(releaseAll));
}
