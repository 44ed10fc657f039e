// Links, made and read by the module's own code in an instance kept for them, one call at a
// time: a recording to a link, a link (or a whole address) to its recording, a session's
// last finished game.
import { newInstance } from './instance.js';

const encoder = new TextEncoder();
let linkModule = null;
let queue = Promise.resolve();

function inLinkModule(use) {
  const task = queue.then(async () => {
    linkModule = linkModule || (await newInstance());
    return use(linkModule);
  });
  queue = task.catch(() => {});
  return task;
}

function resultBytes(module) {
  const at = module._qk_link_text();
  return module.HEAPU8.slice(at, at + module._qk_link_text_length());
}

async function call(name, bytes, async) {
  return inLinkModule(async (module) => {
    const at = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, at);
    try {
      const status = await module.ccall(name, 'number', ['number', 'number'], [at, bytes.length], { async });
      return { status, bytes: resultBytes(module) };
    } finally {
      module._free(at);
    }
  });
}

// The link of a recording: "k1.…".
export async function makeLink(recording) {
  const { bytes } = await call('qk_make_link', recording, true);
  return new TextDecoder().decode(bytes);
}

// { recording } or { error }, for a link, "#watch=" and a link, or an address.
export async function readLink(text) {
  const { status, bytes } = await call('qk_read_link', encoder.encode(text), true);
  return status === 0 ? { recording: bytes } : { error: new TextDecoder().decode(bytes) };
}

// The last finished game of a session's recording, as a recording of its own; null for none.
export async function lastGame(session) {
  const { status, bytes } = await call('qk_last_game', session, false);
  return status === 0 ? bytes : null;
}

export const linkAddress = (link) => `${location.origin}${location.pathname}#watch=${link}`;
