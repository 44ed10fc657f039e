// The on-screen buttons: each is its key, held while a finger is on it (pointer capture keeps
// the finger's button its own even when it slides off), any number of fingers at once. A
// touch shorter than a frame still counts, as a key's does. Abandon acts only once it has
// been held for a while, filling up meanwhile, so that a stray touch cannot end a game.
import { constants } from './constants.js';
import { press, release } from './keys.js';
import { answered, input, later } from './pacing.js';

const abandonHoldMilliseconds = 600;

const fingers = new Map();  // pointerId -> what the finger holds

function holdAbandon(button) {
  button.classList.remove('done');
  button.classList.add('held');
  const wait = later(abandonHoldMilliseconds, () => {
    press('abandon', constants.touchCodes.abandon);
    release('abandon', constants.touchCodes.abandon);
    button.classList.add('done');
  });
  return () => {
    wait.cancel();
    button.classList.remove('held', 'done');
  };
}

function holdKey(button, pointerId) {
  const code = constants.touchCodes[button.dataset.key];
  const holder = `finger ${pointerId}`;
  button.classList.add('held');
  answered(() => press(holder, code));
  return () => {
    input(() => release(holder, code));
    if (![...fingers.values()].some((finger) => finger.button === button)) button.classList.remove('held');
  };
}

function lift(event) {
  const finger = fingers.get(event.pointerId);
  if (!finger) return;
  fingers.delete(event.pointerId);
  finger.end();
}

export function wireTouchControls() {
  for (const button of document.querySelectorAll('.touch-pad button[data-key]')) {
    button.style.setProperty('--hold-time', `${abandonHoldMilliseconds}ms`);
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if (fingers.has(event.pointerId)) return;
      try {
        button.setPointerCapture(event.pointerId);
      } catch {
        // A pointer the browser does not know (a test's own event) is held without capture.
      }
      const end = button.dataset.key === 'abandon' ? holdAbandon(button) : holdKey(button, event.pointerId);
      fingers.set(event.pointerId, { button, end });
    });
    button.addEventListener('pointerup', lift);
    button.addEventListener('pointercancel', lift);
    button.addEventListener('lostpointercapture', lift);
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }
}
