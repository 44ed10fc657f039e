// The screen kept on during a game where the browser offers it: asked for while a game is
// on and the page is visible, given back on the title; the browser drops it when the page
// is hidden, and it is asked for again when the page shows a game again.
let playing = false;
let lock = null;
let asking = false;

async function update() {
  const wanted = playing && document.visibilityState === 'visible';
  if (!wanted && lock) {
    const old = lock;
    lock = null;
    await old.release().catch(() => {});
  } else if (wanted && !lock && !asking && navigator.wakeLock) {
    asking = true;
    try {
      const got = await navigator.wakeLock.request('screen');
      got.addEventListener('release', () => {
        if (lock === got) lock = null;
      });
      lock = got;
    } catch {
      // Refused (no user gesture yet, low battery): the game goes on without it.
    } finally {
      asking = false;
    }
    if (lock && !(playing && document.visibilityState === 'visible')) update();
  }
}

export function setPlaying(value) {
  if (playing === value) return;
  playing = value;
  update();
}

document.addEventListener('visibilitychange', update);
