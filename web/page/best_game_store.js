// The game that set the best record, kept as its link in the browser's storage beside the
// record, so that it can be watched and shared after a reload; in memory alone when the
// browser refuses storage or it is full. It is replaced only when a new record is saved.
import { lastGame, makeLink } from './link.js';
import { page } from './status.js';
import { storageSlot } from './storage_slot.js';

export const bestGameKey = 'QuorlenixKavo.best-game';

const slot = storageSlot(bestGameKey, 'This browser does not let the page keep the best game (a private window, ' +
    'or its storage is full): it lasts only until the page is closed.');
let recordSaved = false;

export function storedBestGame() {
  return slot.read();
}

// The module saved a record; the game that set it is kept once it has ended.
export function noteRecordSaved() {
  recordSaved = true;
}

// After a played session's frames: once the game that set a new record has finished, its link.
export function afterPlayFrames(recording, finished) {
  if (!recordSaved || !finished) return;
  recordSaved = false;
  const bytes = recording();
  page.bestGameKept = lastGame(bytes)
    .then((game) => (game ? makeLink(game) : null))
    .then((link) => {
      if (link) slot.write(link);
      return link;
    });
}
