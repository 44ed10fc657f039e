// A game shared as a link: through the system's share sheet where the browser has one
// (phones), else copied to the clipboard; shown selectable either way, for a browser that
// refuses both.
import { page } from './status.js';

const panel = document.getElementById('share');
const note = document.getElementById('share-note');
const field = document.getElementById('share-link');

document.getElementById('share-close').addEventListener('click', () => {
  panel.hidden = true;
});

export async function shareAddress(address, title) {
  field.value = address;
  note.textContent = title;
  panel.hidden = false;
  page.sharedLink = address;
  if (typeof navigator.share === 'function') {
    try {
      await navigator.share({ title, url: address });
      note.textContent = `${title}: shared`;
      return;
    } catch (error) {
      if (error && error.name === 'AbortError') return;
    }
  }
  try {
    await navigator.clipboard.writeText(address);
    note.textContent = 'Link copied';
  } catch {
    note.textContent = `${title}: copy the link`;
  }
  field.focus();
  field.select();
}
