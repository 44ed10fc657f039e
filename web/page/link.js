// Links, made and read by the module's own code in the page's one instance, as a task of
// their own between the session's frames: a recording to a link, a link (or a whole address)
// to its recording, a session's last finished game.
import { lastGame as lastGameText, makeLink as makeLinkText, readLink as readLinkText } from './core.js';
import { theModule } from './instance.js';
import { serial } from './pacing.js';

const encoder = new TextEncoder();

const call = (exported, bytes) => serial(() => exported(theModule(), bytes));

// The link of a recording: "k1.…", "k2.…" or "k3.…", whichever form is shortest.
export async function makeLink(recording) {
  const { bytes } = await call(makeLinkText, recording);
  return new TextDecoder().decode(bytes);
}

// { recording } or { error }, for a link, "#watch=" and a link, or an address.
export async function readLink(text) {
  const { status, bytes } = await call(readLinkText, encoder.encode(text));
  return status === 0 ? { recording: bytes } : { error: new TextDecoder().decode(bytes) };
}

// The last finished game of a session's recording, as a recording of its own; null for none.
export async function lastGame(session) {
  const { status, bytes } = await call(lastGameText, session);
  return status === 0 ? bytes : null;
}

export const linkAddress = (link) => `${location.origin}${location.pathname}#watch=${link}`;
