// The keys the game's next frames read, in the two arrays the session hands over: a key is
// down while anything holds it (a key of the keyboard, a finger on a button), and a key that
// went down since the last frame is tapped, so that a press between two frames is still
// seen. Gestures add single presses, one frame down and the next up, one after the other.
const Down = 0x80;

let down = new Uint8Array(256);
let tapped = new Uint8Array(256);
const holders = new Map();  // scan code -> the set of what holds it
const pulses = [];
let pulsing = -1;

export function bindKeys(downArray, tappedArray) {
  down = downArray;
  tapped = tappedArray;
  holders.clear();
  pulses.length = 0;
  pulsing = -1;
  down.fill(0);
  tapped.fill(0);
}

const held = (code) => (holders.get(code)?.size ?? 0) > 0;

export function press(holder, code) {
  if (!holders.has(code)) holders.set(code, new Set());
  holders.get(code).add(holder);
  down[code] = Down;
  tapped[code] = Down;
}

export function release(holder, code) {
  holders.get(code)?.delete(holder);
  if (!held(code) && code !== pulsing) down[code] = 0;
}

// Every key up, taps and queued presses forgotten (the page lost the focus, the name dialog).
export function releaseAll() {
  holders.clear();
  pulses.length = 0;
  pulsing = -1;
  down.fill(0);
  tapped.fill(0);
}

export const anyKeyDown = () => down.some((value) => value !== 0) || tapped.some((value) => value !== 0);

export function pulse(code) {
  pulses.push(code);
}

export const pulsesPending = () => pulses.length > 0 || pulsing >= 0;

// Called once in every frame's read: a queued press goes down for one frame and up for the
// next, whichever side of the keys' copy this runs on.
export function onFrameRead() {
  if (pulsing >= 0) {
    if (!held(pulsing)) down[pulsing] = 0;
    pulsing = -1;
  } else if (pulses.length > 0) {
    pulsing = pulses.shift();
    down[pulsing] = Down;
  }
}
