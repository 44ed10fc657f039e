// The keys the game's next frames read, in the two arrays of the session's core: a key is
// down while anything holds it (a key of the keyboard, a finger on a button), and
// a key that went down since the last frame's read is tapped, so that a press between two
// frames is still seen. A read takes both and forgets the taps.
//
// Gestures add single presses: each key down for the frames up to the first read that
// took it, then up for at least one frame, then the next.
const Down = 0x80;
const pulseHolder = 'gesture';

let down = new Uint8Array(256);
let tapped = new Uint8Array(256);
const holders = new Map();  // scan code -> the set of what holds it
const pulses = [];
let pulse = null;  // { code, phase: 'down' (not read yet) or 'gap' (up, no frame since) }

function forget() {
  holders.clear();
  pulses.length = 0;
  pulse = null;
  down.fill(0);
  tapped.fill(0);
}

export function bindKeys(downArray, tappedArray) {
  down = downArray;
  tapped = tappedArray;
  forget();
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
  if (!held(code)) down[code] = 0;
}

// Every key up, taps and queued presses forgotten (the page lost the focus, the name dialog).
export const releaseAll = forget;


export function queuePress(code) {
  pulses.push(code);
  if (!pulse) nextPulse();
}

export const pressesQueued = () => pulse !== null;

function nextPulse() {
  pulse = null;
  if (pulses.length === 0) return;
  pulse = { code: pulses.shift(), phase: 'down' };
  press(pulseHolder, pulse.code);
}

// After frames ran (the core's flags say whether any did): a queued press read by a frame
// goes up, and one frame later the next goes down.
export function framesRan(ran) {
  if (!pulse || !ran) return;
  if (pulse.phase === 'down') {
    if (tapped[pulse.code] !== 0) return;
    release(pulseHolder, pulse.code);
    pulse.phase = 'gap';
  } else {
    nextPulse();
  }
}
