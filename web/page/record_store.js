// The best record in the browser's storage, as 72 lowercase hex digits; in memory alone
// when the browser refuses storage.
import { constants } from './constants.js';
import { say } from './status.js';

export const storageKey = 'QuorlenixKavo.Dat';

let storageWorks = true;
let keptRecord = null;

const toHex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
const fromHex = (hex) => Uint8Array.from(hex.match(/../g), (pair) => parseInt(pair, 16));

function storageRefused() {
  if (!storageWorks) return;
  storageWorks = false;
  say('This browser does not let the page keep anything (a private window?): ' +
      'the best record lasts only until the page is closed.');
}

export function storedRecord() {
  if (!storageWorks) return keptRecord;
  try {
    const hex = window.localStorage.getItem(storageKey);
    const pattern = new RegExp(`^[0-9a-f]{${2 * constants.recordSize}}$`);
    return hex !== null && pattern.test(hex) ? fromHex(hex) : null;
  } catch {
    storageRefused();
    return keptRecord;
  }
}

// As the program reads its file: the first bytes of a record's size, the rest zero.
export function keepRecord(bytes) {
  const whole = new Uint8Array(constants.recordSize);
  whole.set(bytes.subarray(0, constants.recordSize));
  keptRecord = whole;
  if (!storageWorks) return;
  try {
    window.localStorage.setItem(storageKey, toHex(whole));
  } catch {
    storageRefused();
  }
}
