// The game's module: one instance for the whole page, which plays or watches each session in
// turn and makes the links, with what it asks of the page (the name dialog, the record to
// keep, messages, the pad) and the glyph atlas.
import { setGlyphs } from './core.js';
import { askName } from './name_dialog.js';
import { readGamepad } from './gamepad.js';
import { keepSavedRecord } from './record_store.js';
import { say } from './status.js';

let module = null;

const fetchBytes = (name) => fetch(name).then((response) => response.arrayBuffer());

// Made once, before the page knows its constants.
export async function loadModule() {
  const [wasm, atlas] = await Promise.all([fetchBytes('quorlenix_kavo.wasm'), fetchBytes('glyphs.qkga')]);
  const compiled = await WebAssembly.compile(wasm);
  module = await window.createQuorlenixKavo({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
      return {};
    },
    askName,
    keepRecord: keepSavedRecord,
    showMessage: say,
    readGamepad,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  if (!setGlyphs(module, new Uint8Array(atlas))) {
    console.warn('glyphs.qkga is not a glyph atlas: the texts are left out');
  }
  return module;
}

// The page's one instance, once loadModule has made it.
export const theModule = () => module;
