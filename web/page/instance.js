// The game's module: compiled once, one instance for every session, with what it asks of
// the page (the name dialog, the record to keep, messages, the pad) and the glyph atlas.
import { noteRecordSaved } from './best_game_store.js';
import { askName } from './name_dialog.js';
import { readGamepad } from './gamepad.js';
import { keepRecord } from './record_store.js';
import { say } from './status.js';

let compiled = null;
let glyphAtlas = null;

const fetchBytes = (name) => fetch(name).then((response) => response.arrayBuffer());

export async function loadModule() {
  const [wasm, atlas] = await Promise.all([fetchBytes('quorlenix_kavo.wasm'), fetchBytes('glyphs.qkga')]);
  compiled = await WebAssembly.compile(wasm);
  glyphAtlas = new Uint8Array(atlas);
}

// Bytes copied into the module's memory for the length of one call.
export function withBytes(module, bytes, use) {
  const length = bytes ? bytes.length : 0;
  const at = module._malloc(Math.max(length, 1));
  if (bytes) module.HEAPU8.set(bytes, at);
  try {
    return use(at, length);
  } finally {
    module._free(at);
  }
}

let spare = null;

// The first instance, made before the page knows its constants, is the first session's.
export async function firstInstance() {
  spare = await newInstance();
  return spare;
}

export async function newInstance() {
  if (spare) {
    const module = spare;
    spare = null;
    return module;
  }
  const module = await window.createQuorlenixKavo({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
      return {};
    },
    askName,
    keepRecord: (bytes) => {
      keepRecord(bytes);
      noteRecordSaved();
    },
    showMessage: say,
    readGamepad,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  if (!withBytes(module, glyphAtlas, (at, length) => module._qk_set_glyphs(at, length))) {
    console.warn('glyphs.qkga is not a glyph atlas: the texts are left out');
  }
  return module;
}
