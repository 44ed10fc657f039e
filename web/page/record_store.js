// The best record in the browser's storage, as 72 lowercase hex digits; in memory alone
// when the browser refuses storage.
import { constants } from './constants.js';
import { storageSlot } from './storage_slot.js';

export const storageKey = 'QuorlenixKavo.Dat';

const slot = storageSlot(storageKey, 'This browser does not let the page keep anything (a private window?): ' +
    'the best record lasts only until the page is closed.');

const toHex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
const fromHex = (hex) => Uint8Array.from(hex.match(/../g), (pair) => parseInt(pair, 16));

export function storedRecord() {
  const hex = slot.read();
  const pattern = new RegExp(`^[0-9a-f]{${2 * constants.recordSize}}$`);
  return hex !== null && pattern.test(hex) ? fromHex(hex) : null;
}

// As the program reads its file: the first bytes of a record's size, the rest zero.
export function keepRecord(bytes) {
  const whole = new Uint8Array(constants.recordSize);
  whole.set(bytes.subarray(0, constants.recordSize));
  slot.write(toHex(whole));
}

const savedListeners = [];

// After every record the game saves.
export function onRecordSaved(listener) {
  savedListeners.push(listener);
}

// The record file the game saved, kept.
export function keepSavedRecord(bytes) {
  keepRecord(bytes);
  savedListeners.forEach((listener) => listener());
}
