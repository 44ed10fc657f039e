// A gamepad through the Gamepad API's standard mapping, read at every frame while one is
// connected: none, or its buttons as bits (bit i: button i pressed) and the left stick's
// axes from -1 to 1, y growing downwards. A pad that comes or goes only wakes the game; it
// neither stops nor pauses it. A button down or the stick pushed is the pad in use.
import { constants } from './constants.js';
import { holdOnly } from './keys.js';
import { input } from './pacing.js';

const inUse = 0.5;

let connected = 0;
let onUse = () => {};

export const padConnected = () => connected > 0;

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

// The pad as keys, read by the page at every frame's time while a pad is connected, until
// the module reads the pad at each frame itself.
const padButtons = [[0, 'cycle'], [1, 'drop'], [2, 'cycle'], [3, 'drop'], [8, 'abandon'], [9, 'start'],
  [12, 'cycle'], [13, 'down'], [14, 'left'], [15, 'right']];
const stickDeadZone = 0.5;

function keysOf(pad) {
  const keys = new Set();
  if (!pad) return keys;
  const codes = constants.touchCodes;
  for (const [bit, key] of padButtons) if (pad.buttons & (1 << bit)) keys.add(codes[key]);
  if (pad.x <= -stickDeadZone) keys.add(codes.left);
  if (pad.x >= stickDeadZone) keys.add(codes.right);
  if (pad.y >= stickDeadZone) keys.add(codes.down);
  return keys;
}

// Within a task, after the frames due have run.
export function pollPad() {
  holdOnly('pad', keysOf(readGamepad()));
}

export function wireGamepad(used) {
  onUse = used;
  window.addEventListener('gamepadconnected', () => input(() => { connected += 1; }));
  window.addEventListener('gamepaddisconnected', () => input(() => {
    connected = pads().length;
    pollPad();
  }));
}
