// The session's core over the module's one-frame step: the clock of the frames, each
// frame's keys (down or tapped, and the pad), and the trace. It offers what the page asks of
// a core: advance(now), nextWake(), resume(now), runFrames(count), takeTrace().
import { constants } from './constants.js';
import { anyKeyDown, pulsesPending } from './keys.js';
import { padConnected } from './gamepad.js';

// After a stall at most this many frames run at once; the rest are dropped.
const catchUpFrames = 2;
// On the title with nothing pressed, where only the prompt's blink changes the picture, the
// frames run four at a time on one timer.
const titleFrames = 4;

// The pad's buttons (standard mapping) and its stick as keys, until the module reads the
// pad itself.
const padButtons = [[0, 'cycle'], [1, 'drop'], [2, 'cycle'], [3, 'drop'], [8, 'abandon'], [9, 'start'],
  [12, 'cycle'], [13, 'down'], [14, 'left'], [15, 'right']];
const stickDeadZone = 0.5;

function mergePad(pad, snapshot) {
  if (!pad) return;
  const codes = constants.touchCodes;
  for (const [bit, key] of padButtons) if (pad.buttons & (1 << bit)) snapshot[codes[key]] = 0x80;
  if (pad.x <= -stickDeadZone) snapshot[codes.left] = 0x80;
  if (pad.x >= stickDeadZone) snapshot[codes.right] = 0x80;
  if (pad.y >= stickDeadZone) snapshot[codes.down] = 0x80;
}

export function createCore(module, tracing) {
  const step = constants.stepMilliseconds;
  const flags = constants.flags;
  const at = module._qk_keys();
  const snapshot = module.HEAPU8.subarray(at, at + 256);
  const down = new Uint8Array(256);
  const tapped = new Uint8Array(256);
  let nextAt = performance.now();
  let trace = '';

  const quiet = () => !anyKeyDown() && !pulsesPending() && !padConnected() &&
    module._qk_state() === constants.titleState;

  async function frame() {
    const pad = module.readGamepad();
    for (let i = 0; i < 256; ++i) snapshot[i] = down[i] | tapped[i];
    tapped.fill(0);
    mergePad(pad, snapshot);
    const result = await module.ccall('qk_step', 'number', [], [], { async: true });
    if (result & flags.frameRan && tracing) trace += `${module.UTF8ToString(module._qk_trace())}\n`;
    return result;
  }

  return {
    down,
    tapped,

    async advance(now) {
      let result = 0;
      const most = Math.max(catchUpFrames, titleFrames);
      // A timer may fire a fraction of a millisecond before its time.
      for (let frames = 0; nextAt <= now + 1 && frames < most && !(result & flags.closeRequested); ++frames) {
        nextAt += step;
        const started = performance.now();
        result |= await frame();
        // After a frame that waited (the name dialog, the pause) the next one is due when the
        // wait ended.
        if (performance.now() - started > step) {
          nextAt = Math.max(nextAt, performance.now());
          return result;
        }
      }
      if (nextAt <= now) nextAt = now + step;
      return result;
    },

    nextWake: () => nextAt + (quiet() ? (titleFrames - 1) * step : 0),

    resume(now) {
      nextAt = now;
    },

    async runFrames(count) {
      let result = 0;
      for (let frames = 0; frames < count && !(result & flags.closeRequested); ++frames) result |= await frame();
      return result;
    },

    takeTrace() {
      const text = trace;
      trace = '';
      return text;
    },
  };
}
