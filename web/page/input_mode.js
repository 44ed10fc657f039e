// The touch controls show where a finger plays: on a device whose main pointer is coarse, or
// after the first touch; a key or the pad hides them, the next touch brings them back.
const listeners = [];
let shown = window.matchMedia('(pointer: coarse)').matches;

export const touchShown = () => shown;

export function onTouchShownChange(listener) {
  listeners.push(listener);
}

function set(value) {
  if (shown === value) return;
  shown = value;
  for (const listener of listeners) listener(shown);
}

export const touchUsed = () => set(true);
export const keysUsed = () => set(false);

window.addEventListener('pointerdown', (event) => {
  if (event.pointerType === 'touch') touchUsed();
}, { capture: true });
