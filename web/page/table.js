// The table of best games on the server that serves the page (/api/games): the best entries,
// one entry with its recording, a submission. A submission that cannot reach the table is
// kept in the browser's storage and sent once it can be reached again, at the next start at
// the latest, and then forgotten whatever the answer, so that it is sent once.
import { page } from './status.js';

const pendingKey = 'QuorlenixKavo.pending';
const api = new URL('/api/games', location.href);

// { reached: false } when no table answered (offline, or a server without one); else its
// HTTP status and the JSON it answered.
async function call(url, options) {
  try {
    const response = await fetch(url, { cache: 'no-store', ...options });
    const type = response.headers.get('Content-Type') || '';
    if (!type.startsWith('application/json')) return { reached: false };
    return { reached: true, status: response.status, body: await response.json() };
  } catch {
    return { reached: false };
  }
}

export const fetchBest = (limit) => call(`${api}?limit=${limit}`);
export const fetchEntry = (id) => call(`${api}/${encodeURIComponent(id)}`);

function submitNow({ text, name }) {
  const url = `${api}?name=${encodeURIComponent(name)}`;
  return call(url, { method: 'POST', body: text, headers: { 'Content-Type': 'text/plain; charset=utf-8' } });
}

function readPending() {
  try {
    const list = JSON.parse(window.localStorage.getItem(pendingKey) || '[]');
    return Array.isArray(list) ? list : [];
  } catch {
    return [];
  }
}

function writePending(list) {
  try {
    if (list.length === 0) {
      window.localStorage.removeItem(pendingKey);
    } else {
      window.localStorage.setItem(pendingKey, JSON.stringify(list));
    }
    return true;
  } catch {
    return false;
  }
}

// Sends text (a recording) under name; kept for later when the table cannot be reached
// (kept: false when the browser refuses to keep it).
export async function submit(text, name) {
  const answer = await submitNow({ text, name });
  if (!answer.reached) answer.kept = writePending([...readPending(), { text, name }]);
  return answer;
}

let sending = null;

// The kept submissions, oldest first, each removed once the table has answered it.
export function sendPending() {
  sending ??= (async () => {
    for (let list = readPending(); list.length > 0; list = readPending()) {
      const answer = await submitNow(list[0]);
      if (!answer.reached) break;
      writePending(readPending().slice(1));
      page.tableSent += 1;
    }
    sending = null;
  })();
  return sending;
}

export function wirePending() {
  page.tableSent = 0;
  window.addEventListener('online', () => sendPending());
  sendPending();
}
