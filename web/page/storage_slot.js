// One text kept in the browser's storage under a key; in memory alone once the browser
// refuses storage (a private window, or its storage is full), which is said once.
import { say } from './status.js';

export function storageSlot(key, refusedMessage) {
  let storageWorks = true;
  let inMemory = null;

  function refused() {
    if (!storageWorks) return;
    storageWorks = false;
    say(refusedMessage);
  }

  return {
    // What storage holds (null: nothing), or what was kept in memory once it refused.
    read() {
      if (!storageWorks) return inMemory;
      try {
        return window.localStorage.getItem(key);
      } catch {
        refused();
        return inMemory;
      }
    },
    write(text) {
      inMemory = text;
      if (!storageWorks) return;
      try {
        window.localStorage.setItem(key, text);
      } catch {
        refused();
      }
    },
  };
}
