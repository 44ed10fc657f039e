// The dialog of a new best record: SAVE with the name typed, or NOT SAVE.
import { constants } from './constants.js';
import { releaseAll } from './keys.js';

const dialog = document.getElementById('name-dialog');
const encoder = new TextEncoder();
const input = document.getElementById('name');

export const nameDialogOpen = () => dialog.open;

const typedListeners = [];
// Each name saved in the dialog, as typed.
export const onNameTyped = (listener) => typedListeners.push(listener);

export function askName() {
  releaseAll();
  input.maxLength = constants.nameLimit;
  return new Promise((resolve) => {
    input.value = '';
    dialog.returnValue = '';
    dialog.addEventListener('close', () => {
      if (dialog.returnValue === 'save') typedListeners.forEach((listener) => listener(input.value));
      // The text as typed: the module makes the dialog's bytes of it, with its code page table.
      resolve({ save: dialog.returnValue === 'save', text: encoder.encode(input.value) });
    }, { once: true });
    dialog.showModal();
    input.focus();
  });
}
