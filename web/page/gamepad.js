// A gamepad through the Gamepad API's standard mapping, which the module reads at every
// frame (Module.readGamepad) and takes as keys: none, or its buttons as bits (bit i: button
// i pressed) and the left stick's axes from -1 to 1, y growing downwards. A pad that comes
// or goes only wakes the game; it neither stops nor pauses it. A button down or the stick
// pushed is the pad in use.
import { input, nextFrameNow } from './pacing.js';

const inUse = 0.5;

let connected = 0;
let onUse = () => {};

function pads() {
  const all = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
  return all.filter((pad) => pad && pad.connected !== false);
}

// Module.readGamepad(): null when no pad is connected, else { buttons, x, y }.
export function readGamepad() {
  if (connected === 0) return null;
  const all = pads();
  const pad = all.find((one) => one.mapping === 'standard') ?? all[0];
  if (!pad) return null;
  let buttons = 0;
  pad.buttons.slice(0, 32).forEach((button, i) => {
    if (button.pressed) buttons |= 1 << i;
  });
  const x = pad.axes[0] ?? 0;
  const y = pad.axes[1] ?? 0;
  if (buttons !== 0 || Math.abs(x) >= inUse || Math.abs(y) >= inUse) queueMicrotask(onUse);
  return { buttons: buttons >>> 0, x, y };
}

export function wireGamepad(used) {
  onUse = used;
  window.addEventListener('gamepadconnected', () => input(() => {
    connected += 1;
    nextFrameNow();
  }));
  window.addEventListener('gamepaddisconnected', () => input(() => { connected = pads().length; }));
}
