// The dialog of a new best record: SAVE with the name typed, or NOT SAVE.
import { constants } from './constants.js';
import { releaseAll } from './keys.js';

const dialog = document.getElementById('name-dialog');
const input = document.getElementById('name');

export const nameDialogOpen = () => dialog.open;

const typedListeners = [];
// Each name saved in the dialog, as typed.
export const onNameTyped = (listener) => typedListeners.push(listener);

// The name as the Windows dialog hands it over: the ANSI code page (1252), at most the
// name's limit in bytes.
const cp1252 = '€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8dŽ\x8f\x90‘’“”•–—˜™š›œ\x9džŸ';
function toAnsi(text) {
  const bytes = [];
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (code < 0x80 || (code >= 0xa0 && code <= 0xff)) {
      bytes.push(code);
    } else {
      const at = cp1252.indexOf(ch);
      bytes.push(at >= 0 ? 0x80 + at : 0x3f);
    }
  }
  return new Uint8Array(bytes.slice(0, constants.nameLimit));
}

export function askName() {
  releaseAll();
  input.maxLength = constants.nameLimit;
  return new Promise((resolve) => {
    input.value = '';
    dialog.returnValue = '';
    dialog.addEventListener('close', () => {
      if (dialog.returnValue === 'save') typedListeners.forEach((listener) => listener(input.value));
      resolve({ save: dialog.returnValue === 'save', bytes: toAnsi(input.value) });
    }, { once: true });
    dialog.showModal();
    input.focus();
  });
}
