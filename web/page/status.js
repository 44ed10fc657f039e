// What the page shows the player in words, and what it shows the tests:
// window.quorlenixKavo.
const params = new URLSearchParams(location.search);

export const switches = Object.freeze({
  watch: params.get('watch'),
  tracing: params.has('trace'),
  fast: params.has('fast'),
  // The browser reads the system's pads all the time a page listens for one.
  gamepad: !params.has('nogamepad'),
});

// trace: the trace lines of the frames run (with &trace); ended: the session has ended;
// error: the last message about a recording; wakeUps: timer firings that ran the game.
export const page = { trace: [], ended: false, error: null, wakeUps: 0 };
window.quorlenixKavo = page;

const messageBox = document.getElementById('message');

export function say(text) {
  messageBox.textContent = text;
  messageBox.hidden = false;
}

export function fail(text) {
  page.error = text;
  say(text);
}

export function clearMessage() {
  messageBox.hidden = true;
  page.error = null;
}
