// The page's start: the module compiled and its constants read, every part wired, then a
// session: the recording of ?watch=FILE, or play.
import { bestGamesOpen, wireBestGames } from './best_games.js';
import { readConstants } from './constants.js';
import { wireGamepad } from './gamepad.js';
import { wireGestures } from './gestures.js';
import { firstInstance, loadModule } from './instance.js';
import { keysUsed, onTouchShownChange, touchShown } from './input_mode.js';
import { wireKeyboard } from './keyboard.js';
import { layOut, wireLayout } from './layout.js';
import { wireMenu } from './menu.js';
import { nameDialogOpen } from './name_dialog.js';
import { openCanvas } from './picture.js';
import { startPlay, startWatch } from './session.js';
import { wirePending } from './table.js';
import { fail, say, switches } from './status.js';
import { wireTouchControls } from './touch_controls.js';

async function boot() {
  if (typeof WebAssembly !== 'object' || !openCanvas()) {
    say('Quorlenix Kavo needs WebAssembly and a canvas, and this browser offers ' +
        (typeof WebAssembly !== 'object' ? 'no WebAssembly.' : 'no canvas.'));
    return;
  }
  await loadModule();
  readConstants(await firstInstance());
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
  if (switches.watch !== null) {
    const response = await fetch(switches.watch).catch(() => null);
    if (response && response.ok) {
      if (await startWatch(new Uint8Array(await response.arrayBuffer()), switches.watch)) return;
    } else {
      fail(`The recording "${switches.watch}" cannot be read.`);
    }
  }
  await startPlay();
}

boot();
