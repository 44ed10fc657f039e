// The menu: Start, the session saved as a recording, a recording watched, the best record
// downloaded or loaded; on a touch screen folded into one button.
import { constants } from './constants.js';
import { startCommand } from './core.js';
import { answered, serial } from './pacing.js';
import { keepRecord, storageKey, storedRecord } from './record_store.js';
import { currentSession, onSessionChange, recordingBytes, startPlay, startWatch } from './session.js';
import { shareBestGame, shareLastGame, watchBestGame } from './shared_games.js';

const element = (id) => document.getElementById(id);
const menu = element('menu');
const toggle = element('menu-toggle');

function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

function setOpen(open) {
  menu.classList.toggle('open', open);
  toggle.setAttribute('aria-expanded', String(open));
}

function onClick(id, action) {
  element(id).addEventListener('click', (event) => {
    event.currentTarget.blur();
    setOpen(false);
    action();
  });
}

async function readFile(chooser) {
  const file = chooser.files[0];
  chooser.value = '';
  return file ? { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) } : null;
}

function updateButtons(session) {
  const playing = session !== null && session.mode === 'play';
  element('start').disabled = !playing || session.stopped;
  element('save-recording').disabled = !playing;
  element('share-game').disabled = !playing;
  element('share-ended').hidden = !playing;
}

export function wireMenu() {
  updateButtons(null);
  onSessionChange(updateButtons);
  toggle.addEventListener('click', () => setOpen(!menu.classList.contains('open')));
  // A touch anywhere else folds the menu again.
  document.addEventListener('pointerdown', (event) => {
    if (!menu.contains(event.target)) setOpen(false);
  }, { capture: true });
  onClick('start', () => {
    const session = currentSession();
    answered(() => {
      if (session === currentSession() && !session.stopped) startCommand(session.module);
    });
  });
  onClick('save-recording', () => serial(() => download('QuorlenixKavo.keys', recordingBytes())));
  onClick('watch', () => element('watch-file').click());
  element('watch-file').addEventListener('change', async (event) => {
    const file = await readFile(event.target);
    if (file) await startWatch(file.bytes, file.name);
  });
  onClick('download-record', () => download(storageKey, storedRecord() || new Uint8Array(constants.recordSize)));
  onClick('load-record', () => element('record-file').click());
  // Read as the program reads its file; the game then starts again with it, as the program
  // does when started beside that file.
  element('record-file').addEventListener('change', async (event) => {
    const file = await readFile(event.target);
    if (!file) return;
    keepRecord(file.bytes);
    await startPlay();
  });
  onClick('share-game', shareLastGame);
  onClick('share-ended', shareLastGame);
  onClick('watch-best', watchBestGame);
  onClick('share-best', shareBestGame);
  onClick('again', () => startPlay());
}
