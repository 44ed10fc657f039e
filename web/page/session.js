// One session at a time, played or a recording watched, in the page's one module instance:
// what its frames' flags mean for the page (the picture, the trace, its end), and whether a
// game is on. The current session is the pacer's.
import { constants } from './constants.js';
import { beginPlay, beginWatch, createCore, gameFinished, gameState, message, recording } from './core.js';
import { theModule } from './instance.js';
import { bindKeys } from './keys.js';
import { attach, currentSession, detach, serial } from './pacing.js';
import { requestDraw } from './picture.js';
import { storedRecord } from './record_store.js';
import { clearMessage, fail, page, switches } from './status.js';
import { setPlaying } from './wake_lock.js';

const endedPanel = document.getElementById('ended');
const endedText = document.getElementById('ended-text');
const listeners = [];
const finishedListeners = [];
const playListeners = [];

export { currentSession };

export function onSessionChange(listener) {
  listeners.push(listener);
}

const changed = () => listeners.forEach((listener) => listener(currentSession()));

// A played game over, back on the title.
export function onGameFinished(listener) {
  finishedListeners.push(listener);
}

// After every run of a played session's frames: its recording so far, and whether a game finished.
export function onPlayFrames(listener) {
  playListeners.push(listener);
}

function stop(session) {
  session.stopped = true;
  detach(session);
  setPlaying(false);
}

function end(session, text) {
  stop(session);
  page.ended = true;
  endedText.textContent = text;
  endedPanel.hidden = false;
  changed();
}

function afterFrames(session, flags, drawNow) {
  if (session.stopped) return;
  const { module, core } = session;
  const { frameRan, pictureChanged, closeRequested, watchEnded, watchFailed } = constants.flags;
  if (switches.tracing && flags & frameRan) {
    for (const line of core.takeTrace().split('\n')) if (line) page.trace.push(line);
  }
  if (flags & pictureChanged) requestDraw(module, drawNow);
  if (flags & watchFailed) {
    fail(message(module));
    end(session, 'The recording has stopped.');
    return;
  }
  if (flags & closeRequested) {
    end(session, session.mode === 'watch' ? 'The recording has ended.' : 'The game has ended.');
    return;
  }
  if (flags & watchEnded) {
    end(session, 'The recording has ended.');
    return;
  }
  const state = gameState(module);
  setPlaying(state !== 0 && state !== constants.titleState);
  const finished = session.mode === 'play' && gameFinished(module, session.lastState ?? 0, state);
  if (finished) finishedListeners.forEach((listener) => listener(session));
  session.lastState = state;
  if (session.mode === 'play') playListeners.forEach((listener) => listener(() => recording(module), finished));
}

// Within a task: the session replaces the one before.
function run(module, mode) {
  const previous = currentSession();
  if (previous) stop(previous);
  const core = createCore(module, switches.tracing);
  const session = { module, mode, core, stopped: false };
  session.after = (flags, drawNow) => afterFrames(session, flags, drawNow);
  bindKeys(core.down, core.tapped);
  page.ended = false;
  endedPanel.hidden = true;
  attach(session);
  changed();
}

export function startPlay() {
  return serial(async () => {
    const module = theModule();
    const record = storedRecord();
    beginPlay(module, record, switches.fast);
    run(module, 'play');
  });
}

// A recording that is not valid is a message, and the session in progress goes on.
export function startWatch(bytes, name) {
  return serial(async () => {
    const module = theModule();
    if (!beginWatch(module, bytes, name, switches.fast)) {
      fail(message(module));
      return false;
    }
    clearMessage();
    run(module, 'watch');
    return true;
  });
}

// Within a task: the session's recording so far, in the recording format.
export const recordingBytes = () => recording(currentSession().module);
