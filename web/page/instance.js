// The game's module: compiled once, one instance for every session, with what it asks of
// the page (the name dialog, the record to keep, messages, the pad) and the glyph atlas.
import { noteRecordSaved } from './best_game_store.js';
import { setGlyphs } from './core.js';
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
  if (!setGlyphs(module, glyphAtlas)) {
    console.warn('glyphs.qkga is not a glyph atlas: the texts are left out');
  }
  return module;
}
