'use strict';
// The page around the game's module: one module instance per session (played, or a
// recording watched), stepped every 16 ms on a timer, drawn on the canvas only when the
// picture changed, fed with the keys down at each step.
(() => {
  const width = 255;
  const height = 495;
  const recordSize = 36;
  const storageKey = 'QuorlenixKavo.Dat';
  const pictureChanged = 2;
  const closeRequested = 4;
  const watchEnded = 8;
  const watchFailed = 16;

  // KeyboardEvent.code to the scan codes the game reads.
  const scanCodes = {
    ArrowLeft: 203, ArrowRight: 205, ArrowUp: 200, ArrowDown: 208,
    Numpad4: 75, Numpad6: 77, Numpad2: 80, Numpad8: 72,
    Space: 57, F1: 59, Escape: 1,
  };

  const params = new URLSearchParams(location.search);
  const tracing = params.has('trace');
  const fast = params.has('fast');
  const page = { trace: [], ended: false, error: null };
  window.quorlenixKavo = page;

  const element = (id) => document.getElementById(id);
  const canvas = element('screen');
  const messageBox = element('message');
  const endedPanel = element('ended');
  const nameDialog = element('name-dialog');
  const nameInput = element('name');
  let context = null;
  let image = null;

  function say(text) {
    messageBox.textContent = text;
    messageBox.hidden = false;
  }

  function fail(text) {
    page.error = text;
    say(text);
  }

  // The record, as 72 lowercase hex digits in the browser's storage; in memory alone when
  // the browser refuses storage.
  let storageWorks = true;
  let keptRecord = null;

  const toHex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  const fromHex = (hex) => Uint8Array.from(hex.match(/../g), (pair) => parseInt(pair, 16));

  function storageRefused() {
    if (!storageWorks) return;
    storageWorks = false;
    say('This browser does not let the page keep anything (a private window?): ' +
        'the best record lasts only until the page is closed.');
  }

  function storedRecord() {
    if (!storageWorks) return keptRecord;
    try {
      const hex = window.localStorage.getItem(storageKey);
      return hex !== null && /^[0-9a-f]{72}$/.test(hex) ? fromHex(hex) : null;
    } catch (e) {
      storageRefused();
      return keptRecord;
    }
  }

  function keepRecord(bytes) {
    const whole = new Uint8Array(recordSize);
    whole.set(bytes.subarray(0, recordSize));
    keptRecord = whole;
    if (!storageWorks) return;
    try {
      window.localStorage.setItem(storageKey, toHex(whole));
    } catch (e) {
      storageRefused();
    }
  }

  // The name as the Windows dialog hands it over: the ANSI code page (1252), at most 20 bytes.
  const cp1252 = '€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8dŽ\x8f\x90‘’“”•–—˜™š›œ\x9džŸ';
  function toAnsi(text) {
    const bytes = [];
    for (const ch of text) {
      const code = ch.codePointAt(0);
      if (code < 0x80 || (code >= 0xa0 && code <= 0xff)) {
        bytes.push(code);
      } else {
        const at = cp1252.indexOf(ch);
        bytes.push(at >= 0 ? 0x80 + at : 0x3f);
      }
    }
    return new Uint8Array(bytes.slice(0, 20));
  }

  function askName() {
    releaseKeys();
    return new Promise((resolve) => {
      nameInput.value = '';
      nameDialog.returnValue = '';
      nameDialog.addEventListener('close', () => {
        resolve({ save: nameDialog.returnValue === 'save', bytes: toAnsi(nameInput.value) });
      }, { once: true });
      nameDialog.showModal();
      nameInput.focus();
    });
  }

  // Keys down now, and keys that went down since the last step: a tap between two steps
  // is down in the next one.
  const keysDown = new Set();
  const keysTapped = new Set();

  function releaseKeys() {
    keysDown.clear();
    keysTapped.clear();
    if (current) {
      current.down.fill(0);
      current.tapped.fill(0);
    }
  }

  window.addEventListener('keydown', (event) => {
    if (nameDialog.open) return;
    const code = scanCodes[event.code];
    if (code === undefined) return;
    event.preventDefault();
    if (event.repeat) return;
    catchUp();
    keysDown.add(code);
    keysTapped.add(code);
    writeKeys();
    if (current) schedule(current);
  });
  window.addEventListener('keyup', (event) => {
    const code = scanCodes[event.code];
    if (code === undefined) return;
    if (!nameDialog.open) event.preventDefault();
    catchUp();
    keysDown.delete(code);
    writeKeys();
    if (current) schedule(current);
  });
  window.addEventListener('blur', () => {
    catchUp();
    releaseKeys();
    if (current) schedule(current);
  });

  // The module, compiled once; every session is an instance of its own.
  let wasmModule = null;
  let glyphAtlas = null;

  async function newInstance() {
    const module = await window.createQuorlenixKavo({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(wasmModule, imports).then((instance) => receive(instance, wasmModule));
        return {};
      },
      askName,
      keepRecord,
      showMessage: say,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
    if (!withBytes(module, glyphAtlas, (at, length) => module._qk_set_glyphs(at, length))) {
      console.warn('glyphs.qkga is not a glyph atlas: the texts are left out');
    }
    return module;
  }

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

  const encoder = new TextEncoder();

  let current = null;

  function run(module, mode) {
    if (current) stop(current);
    const heap = (at) => module.HEAPU8.subarray(at, at + 256);
    const session = {
      module, mode, stopped: false, busy: false, timer: 0,
      down: heap(module._qk_keys_down()), tapped: heap(module._qk_keys_tapped()),
    };
    module._qk_set_tracing(tracing ? 1 : 0);
    current = session;
    page.ended = false;
    endedPanel.hidden = true;
    releaseKeys();
    updateButtons();
    schedule(session);
  }

  function stop(session) {
    session.stopped = true;
    if (session.timer) clearTimeout(session.timer);
    session.timer = 0;
  }

  function end(session, text) {
    stop(session);
    page.ended = true;
    element('ended-text').textContent = text;
    endedPanel.hidden = false;
    updateButtons();
  }

  // One timer, at the time the module names: with no key down the first frame whose
  // picture changes. Input moves it, after the frames already due have run.
  function schedule(session) {
    if (session.stopped || session.busy || document.hidden) return;
    if (session.timer) clearTimeout(session.timer);
    const delay = fast ? 0 : Math.max(0, Math.ceil(session.module._qk_next_wake() - performance.now()));
    session.timer = setTimeout(() => {
      session.timer = 0;
      // While the tab is hidden no frame runs, as while the window is minimised.
      if (document.hidden || session.busy || session.stopped) return;
      advance(session);
      schedule(session);
    }, delay);
  }

  // Runs the frames due now. A frame may wait (the name dialog, the pause after a game):
  // no other call reaches the module until it is over.
  function advance(session) {
    if (session.stopped || session.busy || document.hidden) return;
    session.busy = true;
    const pending = fast
      ? session.module.ccall('qk_run_frames', 'number', ['number'], [64], { async: true })
      : session.module.ccall('qk_advance', 'number', ['number'], [performance.now()], { async: true });
    pending.then((flags) => {
      session.busy = false;
      afterFrames(session, flags);
      updateButtons();
      schedule(session);
    });
  }

  function writeKeys() {
    const session = current;
    if (!session) return;
    session.down.fill(0);
    for (const code of keysDown) session.down[code] = 0x80;
    for (const code of keysTapped) session.tapped[code] = 0x80;
    keysTapped.clear();
  }

  function catchUp() {
    if (current && !fast) advance(current);
  }

  function afterFrames(session, flags) {
    if (session.stopped) return;
    const module = session.module;
    if (tracing) {
      const lines = module.UTF8ToString(module._qk_take_trace());
      if (lines) page.trace.push(...lines.slice(0, -1).split('\n'));
    }
    if (flags & pictureChanged) requestDraw(session);
    if (flags & watchFailed) {
      fail(module.UTF8ToString(module._qk_message()));
      end(session, 'The recording has stopped.');
    } else if (flags & closeRequested) {
      end(session, session.mode === 'watch' ? 'The recording has ended.' : 'The game has ended.');
    } else if (flags & watchEnded) {
      end(session, 'The recording has ended.');
    }
  }

  document.addEventListener('visibilitychange', () => {
    releaseKeys();
    if (document.hidden || !current || current.busy) return;
    current.module._qk_resume(performance.now());
    schedule(current);
  });

  // Drawing: once per animation frame at most, and only after a step changed the picture.
  let drawPending = false;
  let drawSession = null;

  function requestDraw(session) {
    drawSession = session;
    if (drawPending) return;
    drawPending = true;
    requestAnimationFrame(draw);
  }

  function draw() {
    drawPending = false;
    const module = drawSession.module;
    const at = module._qk_render();
    image.data.set(module.HEAPU8.subarray(at, at + width * height * 4));
    context.putImageData(image, 0, 0);
  }

  // The largest whole-number scale that fits the window.
  function fit() {
    const room = window.innerHeight - element('menu').offsetHeight - 8;
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / width, room / height)));
    canvas.style.width = `${width * scale}px`;
    canvas.style.height = `${height * scale}px`;
  }

  async function startPlay() {
    const module = await newInstance();
    const record = storedRecord();
    withBytes(module, record, (at, length) => module._qk_begin_play(at, record ? length : -1, fast ? 1 : 0));
    run(module, 'play');
  }

  // A recording that is not valid is a message, and the session in progress goes on.
  async function startWatch(bytes, name) {
    const module = await newInstance();
    const nameBytes = encoder.encode(`${name}\0`);
    const result = withBytes(module, bytes, (at, length) =>
      withBytes(module, nameBytes, (nameAt) => module._qk_begin_watch(at, length, nameAt, fast ? 1 : 0)));
    if (result !== 0) {
      fail(module.UTF8ToString(module._qk_message()));
      return false;
    }
    messageBox.hidden = true;
    page.error = null;
    run(module, 'watch');
    return true;
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function updateButtons() {
    const live = current && !current.stopped && !current.busy;
    element('start').disabled = !live || current.mode !== 'play';
    element('save-recording').disabled = !current || current.mode !== 'play' || current.busy;
  }

  function onClick(id, action) {
    element(id).addEventListener('click', (event) => {
      event.currentTarget.blur();
      action();
    });
  }

  async function readFile(input) {
    const file = input.files[0];
    input.value = '';
    return file ? { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) } : null;
  }

  function wireMenu() {
    onClick('start', () => {
      if (current && !current.stopped && !current.busy) current.module._qk_start_command();
    });
    onClick('save-recording', () => {
      const module = current.module;
      const at = module._qk_recording();
      download('QuorlenixKavo.keys', module.HEAPU8.slice(at, at + module._qk_recording_length()));
    });
    onClick('watch', () => element('watch-file').click());
    element('watch-file').addEventListener('change', async (event) => {
      const file = await readFile(event.target);
      if (file) await startWatch(file.bytes, file.name);
    });
    onClick('download-record', () => {
      const record = storedRecord();
      download(storageKey, record || new Uint8Array(recordSize));
    });
    onClick('load-record', () => element('record-file').click());
    // Read as the program reads its file: up to 36 bytes, the rest zero. The game then
    // starts again with it, as the program does when started beside that file.
    element('record-file').addEventListener('change', async (event) => {
      const file = await readFile(event.target);
      if (!file) return;
      keepRecord(file.bytes);
      await startPlay();
    });
    onClick('again', () => startPlay());
  }

  async function boot() {
    // Kept in memory rather than on the graphics card: a picture that changes a few times a
    // second costs the browser less that way.
    context = canvas.getContext ? canvas.getContext('2d', { willReadFrequently: true }) : null;
    if (typeof WebAssembly !== 'object' || !context) {
      say('Quorlenix Kavo needs WebAssembly and a canvas, and this browser offers ' +
          (typeof WebAssembly !== 'object' ? 'no WebAssembly.' : 'no canvas.'));
      return;
    }
    image = context.createImageData(width, height);
    fit();
    window.addEventListener('resize', fit);
    wireMenu();
    const bytes = (name) => fetch(name).then((response) => response.arrayBuffer());
    const [wasmBytes, atlas] = await Promise.all([bytes('quorlenix_kavo.wasm'), bytes('glyphs.qkga')]);
    wasmModule = await WebAssembly.compile(wasmBytes);
    glyphAtlas = new Uint8Array(atlas);
    const watch = params.get('watch');
    if (watch !== null) {
      const response = await fetch(watch).catch(() => null);
      if (response && response.ok) {
        if (await startWatch(new Uint8Array(await response.arrayBuffer()), watch)) return;
      } else {
        fail(`The recording "${watch}" cannot be read.`);
      }
    }
    await startPlay();
  }

  boot();
})();
