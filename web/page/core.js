// Every call of the page into the game's module goes through here, one function per export:
// what goes in is copied into the module's memory for the call, what comes out is read here.
// The session's frames: they run the frames due at a time, each reading the two arrays of
// keys, and name the time they are next due (with nothing held down, the first frame whose
// picture changes). A frame may wait, so the frames run through ccall's async calls.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Bytes copied into the module's memory for the length of one call.
function withBytes(module, bytes, use) {
  const length = bytes ? bytes.length : 0;
  const at = module._malloc(Math.max(length, 1));
  if (bytes) module.HEAPU8.set(bytes, at);
  try {
    return use(at, length);
  } finally {
    module._free(at);
  }
}

const text = (module, at) => module.UTF8ToString(at);

export function createCore(module, tracing) {
  module._qk_set_tracing(tracing ? 1 : 0);
  const keys = (at) => module.HEAPU8.subarray(at, at + 256);
  return {
    down: keys(module._qk_keys_down()),
    tapped: keys(module._qk_keys_tapped()),
    advance: (now) => module.ccall('qk_advance', 'number', ['number'], [now], { async: true }),
    answer: (now) => module.ccall('qk_answer', 'number', ['number'], [now], { async: true }),
    runFrames: (count) => module.ccall('qk_run_frames', 'number', ['number'], [count], { async: true }),
    nextWake: () => module._qk_next_wake(),
    resume: (now) => module._qk_resume(now),
    takeTrace: () => text(module, module._qk_take_trace()),
  };
}

// The numbers the module shares with the page, as the JSON text it hands over.
export const constantsText = (module) => text(module, module._qk_constants());

// False when the atlas is not one.
export const setGlyphs = (module, atlas) =>
  withBytes(module, atlas, (at, length) => module._qk_set_glyphs(at, length)) !== 0;

// A played session from the record the page kept (null: none kept yet).
export function beginPlay(module, record, fast) {
  withBytes(module, record, (at, length) => module._qk_begin_play(at, record ? length : -1, fast ? 1 : 0));
}

// A watched recording; false when it is not valid (message() says why).
export const beginWatch = (module, bytes, name, fast) =>
  withBytes(module, bytes, (at, length) =>
    withBytes(module, encoder.encode(`${name}\0`), (nameAt) => module._qk_begin_watch(at, length, nameAt, fast ? 1 : 0))) === 0;

export const message = (module) => text(module, module._qk_message());

// The game's state; 0 before a game exists.
export const gameState = (module) => module._qk_state();
// Whether a game ended, with its game over, between the two states: the rules say.
export const gameFinished = (module, before, after) => module._qk_game_finished(before, after) === 1;

export const startCommand = (module) => module._qk_start_command();

// The session so far in the recording format.
export function recording(module) {
  const at = module._qk_recording();
  return module.HEAPU8.slice(at, at + module._qk_recording_length());
}

// The picture rasterised (length bytes of RGBA, a view into the module's memory), and the
// rows the rasterising changed, handed over together.
export function render(module, length) {
  const [at, top, rows] = new Int32Array(module.HEAPU8.buffer, module._qk_render(), 3);
  return { pixels: module.HEAPU8.subarray(at, at + length), top, rows };
}

// A link export: bytes in, a status and the link's text out. The bytes stay in the module's
// memory until an async call has finished.
async function linkCall(module, name, bytes, async) {
  const at = module._malloc(Math.max(bytes.length, 1));
  module.HEAPU8.set(bytes, at);
  try {
    const status = await module.ccall(name, 'number', ['number', 'number'], [at, bytes.length], { async });
    const textAt = module._qk_link_text();
    return { status, bytes: module.HEAPU8.slice(textAt, textAt + module._qk_link_text_length()) };
  } finally {
    module._free(at);
  }
}

export const makeLink = (module, recordingBytes) => linkCall(module, 'qk_make_link', recordingBytes, true);
export const readLink = (module, bytes) => linkCall(module, 'qk_read_link', bytes, true);
export const lastGame = (module, session) => linkCall(module, 'qk_last_game', session, false);

// Why name will not do, by the module's one rule; '' when it will.
export const nameProblem = (module, name) =>
  withBytes(module, encoder.encode(name), (at, length) => withBytes(module, new Uint8Array(256), (out) =>
    decoder.decode(module.HEAPU8.slice(out, out + module._qk_name_problem(at, length, out, 256)))));

// The played session's recording carries name as its player's from here on; false when there
// is no played session or the rule refuses the name.
export const namePlayer = (module, name) =>
  withBytes(module, encoder.encode(name), (at, length) => module._qk_name_player(at, length)) !== 0;
