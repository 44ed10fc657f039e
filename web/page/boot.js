// The page's start: the module compiled and its constants read, every part wired, then a
// session: the game of the address's #watch=LINK, the recording of ?watch=FILE, or play.
import { bestGamesOpen, wireBestGames } from './best_games.js';
import { constants, readConstants } from './constants.js';
import { wireGamepad } from './gamepad.js';
import { wireGestures } from './gestures.js';
import { loadModule } from './instance.js';
import { keysUsed, onTouchShownChange, touchShown } from './input_mode.js';
import { wireKeyboard } from './keyboard.js';
import { layOut, wireLayout } from './layout.js';
import { wireMenu } from './menu.js';
import { nameDialogOpen } from './name_dialog.js';
import { openCanvas } from './picture.js';
import { startPlay, startWatch } from './session.js';
import { watchAddressLink, wireLinks } from './shared_games.js';
import { wirePending } from './table.js';
import { fail, say, switches } from './status.js';
import { wireTouchControls } from './touch_controls.js';

// At most the recordings' cap, and only from a response that says its length: a larger
// one is not read.
async function fetchRecording(name) {
  const response = await fetch(name).catch(() => null);
  if (!response || !response.ok) {
    fail(`The recording "${name}" cannot be read.`);
    return null;
  }
  const cap = constants.recordingCap;
  const declared = response.headers.get('Content-Length');
  if (declared === null || !(Number(declared) <= cap)) {
    response.body?.cancel().catch(() => {});
    fail(declared === null
      ? `The recording "${name}" comes without its length, and only recordings of at most ${cap} bytes are read.`
      : `The recording "${name}" is larger than ${cap} bytes: it is not read.`);
    return null;
  }
  const reader = response.body.getReader();
  const chunks = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    total += value.length;
    if (total > cap) {
      reader.cancel().catch(() => {});
      fail(`The recording "${name}" is larger than ${cap} bytes: it is not read.`);
      return null;
    }
    chunks.push(value);
  }
  const bytes = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

async function boot() {
  if (typeof WebAssembly !== 'object' || !openCanvas()) {
    say('Quorlenix Kavo needs WebAssembly and a canvas, and this browser offers ' +
        (typeof WebAssembly !== 'object' ? 'no WebAssembly.' : 'no canvas.'));
    return;
  }
  readConstants(await loadModule());
  const showTouch = (shown) => {
    document.body.classList.toggle('touch', shown);
    layOut();
  };
  showTouch(touchShown());
  onTouchShownChange(showTouch);
  wireLayout();
  wireKeyboard({ dialogOpen: () => nameDialogOpen() || bestGamesOpen(), used: keysUsed });
  if (switches.gamepad) wireGamepad(keysUsed);
  wireTouchControls();
  wireGestures(document.getElementById('screen'));
  wireMenu();
  wireBestGames();
  wirePending();
  document.addEventListener('contextmenu', (event) => {
    if (touchShown()) event.preventDefault();
  });
  wireLinks();
  if (await watchAddressLink()) return;
  if (switches.watch !== null) {
    const bytes = await fetchRecording(switches.watch);
    if (bytes && (await startWatch(bytes, switches.watch))) return;
  }
  await startPlay();
}

boot();
