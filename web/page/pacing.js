// When the game runs: one timer, at the time the session's core says it is next due (every
// frame's while a pad is connected: the core reads it at every frame), or sooner: at every
// frame's time while a gesture's presses are queued, and for a wait of the page's own. An input event first runs the frames due until its
// time, with the keys as they were, then changes the keys and moves the timer. A press
// (a key or a button going down, Start) is answered: when no frame has read the keys for a
// step, its frame runs there and then, and its picture goes on the canvas before the
// handler returns, for the browser's next frame to show. Every call
// into the module goes through `serial`, one after the other: a frame may wait (the name
// dialog, the pause after a game), and nothing else may enter the module until it is over.
import { constants } from './constants.js';
import { framesRan, pressesQueued, releaseAll } from './keys.js';
import { page, switches } from './status.js';

// Frames per timer when the page runs as fast as it can.
const fastFrames = 256;

let session = null;  // the current session, played or watched: { module, core, stopped, after(flags) }
let chain = Promise.resolve();
let inModule = false;
let timer = 0;
const waits = new Set();

export function serial(task) {
  const run = chain.then(async () => {
    inModule = true;
    try {
      return await task();
    } finally {
      inModule = false;
    }
  });
  chain = run.catch((error) => console.error(error));
  return run;
}

export const idle = () => !inModule;

const live = (one) => one !== null && one === session && !one.stopped;

// The session attached last, which stays the current one once it has stopped.
export const currentSession = () => session;

// Within a task: from now on the session's frames run on the timer.
export function attach(newSession) {
  session = newSession;
  schedule();
}

// Within a task: the session, stopped, runs no more frames.
export function detach(old) {
  if (session !== old) return;
  clearTimeout(timer);
  timer = 0;
}

function after(current, flags, drawNow = false) {
  framesRan((flags & constants.flags.frameRan) !== 0);
  current.after(flags, drawNow);
}

async function advanceTo(now) {
  const current = session;
  if (!live(current) || switches.fast || document.hidden) return;
  after(current, await current.core.advance(now));
}

export function input(change, { answer = false } = {}) {
  const now = performance.now();
  serial(async () => {
    await advanceTo(now);
    change();
    const current = session;
    if (answer && live(current) && !switches.fast && !document.hidden) after(current, await current.core.answer(now), true);
    schedule();
  });
}

export const answered = (change) => input(change, { answer: true });

// Within a task: the next frame is due now, and reads the keys and the pad again even where
// the core had found the frames ahead quiet (a pad has just been connected).
export function nextFrameNow() {
  if (live(session)) session.core.resume(performance.now());
}

// Runs change at delay milliseconds from now, as an input event then; cancel() forgets it.
export function later(delay, change) {
  const wait = { at: performance.now() + delay, change };
  input(() => waits.add(wait));
  return { cancel: () => waits.delete(wait) };
}

function runWaits(now) {
  for (const wait of [...waits]) {
    if (wait.at > now + 1) continue;
    waits.delete(wait);
    wait.change();
  }
}

function fire() {
  timer = 0;
  const current = session;
  if (!live(current) || document.hidden) return;
  page.wakeUps += 1;
  serial(async () => {
    if (!live(current)) return;
    if (switches.fast) {
      after(current, await current.core.runFrames(fastFrames));
    } else {
      await advanceTo(performance.now());
      runWaits(performance.now());
    }
    schedule();
  });
}

// Within a task: the one timer, moved to the next time something is due.
function schedule() {
  clearTimeout(timer);
  timer = 0;
  const current = session;
  if (!live(current) || document.hidden) return;
  const now = performance.now();
  let at = switches.fast ? now : current.core.nextWake();
  if (!switches.fast) {
    if (pressesQueued()) at = Math.min(at, now + constants.stepMilliseconds);
    for (const wait of waits) at = Math.min(at, wait.at);
  }
  if (!Number.isFinite(at)) return;
  timer = setTimeout(fire, Math.max(0, Math.ceil(at - now)));
}

// While the tab is hidden no frame runs, as while the window is minimised, and every key
// counts as up. The frames already due run first, with the keys as they were.
document.addEventListener('visibilitychange', () => {
  const now = performance.now();
  if (document.hidden) {
    clearTimeout(timer);
    timer = 0;
    serial(async () => {
      const current = session;
      if (live(current) && !switches.fast) after(current, await current.core.advance(now));
      releaseAll();
      clearTimeout(timer);
      timer = 0;
    });
    return;
  }
  serial(async () => {
    releaseAll();
    if (live(session)) session.core.resume(performance.now());
    schedule();
  });
});
