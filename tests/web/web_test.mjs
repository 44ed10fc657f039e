// The web page in headless Chromium, against the host replay tool and the Windows replay
// tool's shots.
//   node web_test.mjs --web DIR --replay HOST_REPLAY --source ROOT
//                     [--windows-replay REPLAY_EXE --wine-run WINE_RUN]
// Without the Windows replay tool the picture comparison is skipped.
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { parseArgs, promisify } from 'node:util';

import { startBrowser, startServer } from './harness.mjs';
import { downloads, frames, pieceOf, playToRecord, tap, waitLine } from './page_helpers.mjs';
import { cutAfter, dialogFrames, field, formatLine, hostReplay, makeRecording } from './recordings.mjs';
import { touchTests } from './touch_test.mjs';

const { values: options } = parseArgs({
  options: {
    web: { type: 'string' }, replay: { type: 'string' }, source: { type: 'string' },
    'windows-replay': { type: 'string' }, 'wine-run': { type: 'string' },
  },
});
const source = path.resolve(options.source);
options.replay = path.resolve(options.replay);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qk-web-test-'));
const gamesDir = path.join(work, 'games');
fs.mkdirSync(gamesDir);

// Every recorded game of the tests, as a recording: plain key input gets the header of an
// empty record and its dialog answered as the replay tests answer it.
const games = [
  { name: 'first_drop', file: 'tests/replay/first_drop.keys' },
  { name: 'level_up', file: 'tests/replay/level_up.keys' },
  { name: 'chain_to_record', file: 'tests/replay/chain_to_record.keys', answer: 'save:ABCDEFGHIJKLMNOPQRSTUVWXYZ' },
  { name: 'recorded_session', file: 'tests/replay/recorded_session.keys' },
  { name: 'recorded_game', file: 'tools/measure/recorded_game.keys', answer: 'cancel' },
];
for (const game of games) {
  const text = fs.readFileSync(path.join(source, game.file), 'utf8');
  if (text.startsWith('# quorlenix-kavo recording')) {
    game.recording = text;
  } else {
    const args = game.answer ? ['--dialog', game.answer] : [];
    const plain = hostReplay(options.replay, text, args);
    game.recording = makeRecording(text, dialogFrames(plain.trace).map((frame) => ({ frame, answer: game.answer })));
    game.plainTrace = plain.trace;
  }
  game.host = hostReplay(options.replay, game.recording);
  fs.writeFileSync(path.join(gamesDir, `${game.name}.keys`), game.recording);
}

let server;
let browser;
const consoleErrors = [];

// The page again with Emscripten's run-time checks in its module, built beside the page
// while the other tests run.
const assertionsWeb = path.join(source, 'build', 'web-assertions');
const assertionsBuild = (async () => {
  const run = promisify(execFile);
  const env = { ...process.env, NODE_PATH: process.env.NODE_PATH ?? '/usr/share/nodejs' };
  const objects = path.join(source, 'build', 'web-assertions-obj');
  await run('emcmake', ['cmake', '-S', path.join(source, 'web'), '-B', objects, `-DQK_WEB_OUT=${assertionsWeb}`,
    '-DQK_WEB_ASSERTIONS=ON'], { env });
  await run('cmake', ['--build', objects, '-j', '4'], { env, maxBuffer: 1 << 24 });
})();
assertionsBuild.catch(() => {});

async function newPage(address = '') {
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(`${page.url()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => consoleErrors.push(`${page.url()}: ${error.message}`));
  if (address !== null) await page.goto(`${server.origin}/${address}`);
  return page;
}

async function watchToEnd(page, address) {
  await page.goto(`${server.origin}/${address}`);
  await page.waitForFunction(() => window.quorlenixKavo.ended || window.quorlenixKavo.error, { timeout: 60000 });
  return page.evaluate(() => ({ trace: window.quorlenixKavo.trace, error: window.quorlenixKavo.error }));
}

before(async () => {
  server = await startServer({ '/games/': gamesDir, '/assertions/': assertionsWeb, '/': path.resolve(options.web) });
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

describe('watched recordings', () => {
  test('every recorded game gives the host replay tool\'s trace, line for line', { timeout: 120000 }, async () => {
    const page = await newPage(null);
    for (const game of games) {
      if (game.plainTrace) assert.deepEqual(game.host.trace, game.plainTrace, `${game.name}: the recording made from the key input plays differently`);
      const { trace, error } = await watchToEnd(page, `index.html?watch=games/${game.name}.keys&trace&fast`);
      assert.equal(error, null, `${game.name}: ${error}`);
      const first = trace.findIndex((line, i) => line !== game.host.trace[i]);
      assert.ok(first < 0 && trace.length === game.host.trace.length,
        `${game.name}: ${trace.length} lines, the tool ${game.host.trace.length}; first difference at line ${first + 1}:\n` +
        `page: ${trace[first]}\ntool: ${game.host.trace[first]}`);
    }
    await page.close();
  });

  test('a game that sets no record pauses after its end without holding the page, and goes on', { timeout: 120000 }, async () => {
    const chain = games.find((game) => game.name === 'chain_to_record');
    const recording = chain.recording.replace(/^# best .*$/m, `# best level=1 score=360 chain=2 name=${'0'.repeat(48)}`)
      .replace(/^# dialog .*\n/m, '');
    fs.writeFileSync(path.join(gamesDir, 'no_record.keys'), recording);
    const host = hostReplay(options.replay, recording);
    const page = await newPage(null);
    const { trace, error } = await watchToEnd(page, 'index.html?watch=games/no_record.keys&trace');
    assert.equal(error, null);
    assert.deepEqual(trace, host.trace);
    await page.close();
  });
});

// A 24-bit bottom-up bitmap as the replay tool writes it, as top-down RGB.
function readShot(file) {
  const data = fs.readFileSync(file);
  const offset = data.readUInt32LE(10);
  const width = data.readInt32LE(18);
  const height = data.readInt32LE(22);
  const stride = (width * 3 + 3) & ~3;
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * stride;
    for (let x = 0; x < width; ++x) {
      rgb[(y * width + x) * 3] = data[row + x * 3 + 2];
      rgb[(y * width + x) * 3 + 1] = data[row + x * 3 + 1];
      rgb[(y * width + x) * 3 + 2] = data[row + x * 3];
    }
  }
  return { width, height, rgb };
}

// The frames to compare, found in the host tool's trace of each game.
function chooseShots() {
  const byName = Object.fromEntries(games.map((game) => [game.name, game]));
  const first = (game, what, test) => {
    const index = byName[game].host.trace.findIndex(test);
    assert.ok(index >= 0, `${game}: no frame shows ${what}`);
    return { game, frame: index + 1, what };
  };
  const is = (name, value) => (line) => field(line, name) === String(value);
  const all = (...tests) => (line) => tests.every((one) => one(line));
  return [
    first('level_up', 'the title without a record', all(is('state', 1), is('record', '0:0:0'))),
    first('recorded_session', 'the title with a record', all(is('state', 1), is('record', '1:100:1'))),
    first('chain_to_record', 'the record panel of a new record', all(is('state', 1), is('record', '1:360:2'))),
    first('level_up', 'a falling piece with the next one', all(is('state', 2), (line) => field(line, 'next') !== '-')),
    first('chain_to_record', 'a hard drop', all(is('state', 3), is('dropPhase', 1))),
    first('chain_to_record', 'a hard drop\'s rebound', all(is('state', 3), is('dropPhase', 2))),
    ...[1, 2, 3, 4].map((phase) => first('chain_to_record', `clear phase ${phase}`, all(is('state', 4), is('clearPhase', phase)))),
    first('chain_to_record', 'the second step of a chain', all(is('state', 4), is('chain', 2), is('clearPhase', 3))),
    first('level_up', 'the level-up blink', is('level', 2)),
    first('chain_to_record', 'game over', is('state', 5)),
  ];
}

describe('pictures', { skip: options['windows-replay'] ? false : 'no Windows replay tool given' }, () => {
  test('the canvas at chosen frames is the Windows replay tool\'s shot, pixel for pixel', { timeout: 120000 }, async () => {
    const shots = chooseShots();
    const shotsDir = path.join(work, 'shots');
    // One replay per game, side by side.
    await Promise.all([...new Set(shots.map((shot) => shot.game))].map((name) => {
      const dir = path.join(shotsDir, name);
      fs.mkdirSync(dir, { recursive: true });
      const frames = shots.filter((shot) => shot.game === name).map((shot) => shot.frame).join(',');
      return promisify(execFile)(path.resolve(options['wine-run']), [path.resolve(options['windows-replay']), '--shots',
        frames, '--out', dir, path.join(gamesDir, `${name}.keys`)], { cwd: dir, maxBuffer: 1 << 28 });
    }));
    const page = await newPage(null);
    const report = [];
    let failures = 0;
    for (const shot of shots) {
      const game = games.find((one) => one.name === shot.game);
      const cutName = `${shot.game}-to-${shot.frame}.keys`;
      fs.writeFileSync(path.join(gamesDir, cutName), cutAfter(game.recording, shot.frame));
      const { error } = await watchToEnd(page, `index.html?watch=games/${cutName}&fast`);
      assert.equal(error, null);
      const canvas = await page.evaluate(async () => {
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const screen = document.getElementById('screen');
        const data = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 4) text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
        return btoa(text);
      });
      const pixels = Buffer.from(canvas, 'base64');
      const windows = readShot(path.join(shotsDir, shot.game, `frame-${String(shot.frame).padStart(6, '0')}.bmp`));
      assert.equal(windows.width * windows.height * 3, pixels.length);
      let differing = 0;
      let box = null;
      for (let y = 0; y < windows.height; ++y) {
        for (let x = 0; x < windows.width; ++x) {
          const at = (y * windows.width + x) * 3;
          if (pixels[at] === windows.rgb[at] && pixels[at + 1] === windows.rgb[at + 1] && pixels[at + 2] === windows.rgb[at + 2]) continue;
          ++differing;
          box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)] : [x, y, x, y];
        }
      }
      report.push(`${shot.game} frame ${shot.frame} (${shot.what}): ${differing} pixels differ` +
        (box ? `, within ${box.join(',')}` : ''));
      if (differing > 0) {
        ++failures;
        fs.writeFileSync(path.join(os.tmpdir(), `qk-web-${shot.game}-${shot.frame}.rgb`), pixels);
      }
    }
    console.log(`# ${report.join('\n# ')}`);
    await page.close();
    assert.equal(failures, 0, report.join('\n'));
  });
});

describe('playing with the keyboard', () => {
  test('a game to a new record: the dialog, SAVE, the record kept, downloaded and replayed', { timeout: 120000 }, async () => {
    const page = await newPage('index.html?trace');
    const download = await downloads(page, work);
    let line = await playToRecord(page);
    assert.equal(field(line, 'record'), '1:360:2');
    const stored = await page.evaluate(() => window.localStorage.getItem('QuorlenixKavo.Dat'));
    const record = await download('#download-record', 'QuorlenixKavo.Dat');
    assert.equal(record.toString('hex'), stored);
    assert.equal(record.length, 36);

    // The session saved on the page plays in the host replay tool as it went on the page,
    // to the same record file.
    const recording = await download('#save-recording', 'QuorlenixKavo.keys');
    const trace = await page.evaluate(() => window.quorlenixKavo.trace);
    const replayed = hostReplay(options.replay, recording);
    assert.deepEqual(trace.slice(0, replayed.trace.length), replayed.trace);
    assert.equal(replayed.record.toString('hex'), stored);
    if (options['windows-replay']) {
      // The Windows build's own replay tool takes it too, to the same trace and record file.
      const dir = fs.mkdtempSync(path.join(work, 'windows-'));
      fs.writeFileSync(path.join(dir, 'page.keys'), recording);
      const out = execFileSync(path.resolve(options['wine-run']), [path.resolve(options['windows-replay']), 'page.keys'],
        { cwd: dir, maxBuffer: 1 << 26 }).toString().replace(/\r/g, '').replace(/\n$/, '').split('\n');
      assert.deepEqual(out, replayed.trace);
      assert.equal(fs.readFileSync(path.join(dir, 'QuorlenixKavo.Dat')).toString('hex'), stored);
    }
    // ... and that is the file the replay tool (and so the Windows program) writes for the game.
    const chain = games.find((game) => game.name === 'chain_to_record');
    const reference = hostReplay(options.replay, fs.readFileSync(path.join(source, chain.file)), ['--dialog', 'save:Kavo']);
    assert.equal(record.toString('hex'), reference.record.toString('hex'));

    // A reload shows the record panel with it.
    await page.reload();
    line = await waitLine(page, 'f.state === "1"');
    assert.equal(field(line, 'record'), '1:360:2');
    await frames(page);
    const outline = await page.evaluate(() =>
      Array.from(document.getElementById('screen').getContext('2d').getImageData(46, 350, 1, 1).data));
    assert.deepEqual(outline, [150, 150, 150, 255]);
    await page.close();
  });

  test('F1 starts, the arrows, the keypad and Space act, a tap between two steps is seen, Escape abandons and ends', { timeout: 120000 }, async () => {
    const page = await newPage('index.html?trace');
    await waitLine(page, 'f.state === "1"');
    await page.keyboard.press('F1');
    let line = await waitLine(page, 'f.state === "2"');
    const start = pieceOf(line);
    const colours = (cells) => cells.map((cell) => cell[0]).join();
    const checks = [
      ['ArrowRight', (piece) => piece[0][1] === start[0][1] + 1],
      ['Numpad4', (piece) => piece[0][1] === start[0][1]],
      ['Numpad6', (piece) => piece[0][1] === start[0][1] + 1],
      ['ArrowLeft', (piece) => piece[0][1] === start[0][1]],
      ['ArrowUp', (piece) => colours(piece) === [start[2][0], start[0][0], start[1][0]].join() ||
        colours(piece) === [start[1][0], start[2][0], start[0][0]].join()],
      ['Numpad8', (piece) => colours(piece) !== colours(start)],
      ['ArrowUp', (piece) => colours(piece) === colours(start)],
      ['ArrowDown', (piece) => piece[0][2] === start[0][2] + 1],
      ['Numpad2', (piece) => piece[0][2] === start[0][2] + 2],
    ];
    for (const [key, check] of checks) {
      await tap(page, key);
      line = await page.evaluate(() => window.quorlenixKavo.trace.at(-1));
      assert.ok(check(pieceOf(line)), `${key}: the piece is ${field(line, 'piece')}, from ${start.map((cell) => cell.join(':')).join()}`);
    }
    // Down and up again in one task, so no step runs between them.
    const before = pieceOf(line)[0][1];
    const steps = await page.evaluate(async () => {
      // Just after a step, so that the next one is a whole step away.
      const trace = window.quorlenixKavo.trace;
      const seen = trace.length;
      await new Promise(function wait(resolve) {
        if (trace.length > seen) resolve(); else setTimeout(() => wait(resolve), 0);
      });
      window.dispatchEvent(new KeyboardEvent('keydown', { code: 'ArrowRight', key: 'ArrowRight' }));
      const down = trace.length;
      window.dispatchEvent(new KeyboardEvent('keyup', { code: 'ArrowRight', key: 'ArrowRight' }));
      return trace.length - down;
    });
    assert.equal(steps, 0);
    await frames(page);
    line = await page.evaluate(() => window.quorlenixKavo.trace.at(-1));
    assert.equal(pieceOf(line)[0][1], before + 1, 'the tap moved the piece');
    await page.keyboard.press('Space');
    await waitLine(page, 'f.state === "3"');
    await page.keyboard.press('Escape');
    line = await waitLine(page, 'f.state === "1"');
    assert.equal(field(line, 'board'), '0'.repeat(72));
    await frames(page);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.quorlenixKavo.ended);
    assert.equal(await page.$eval('#ended', (panel) => panel.hidden), false);
    await page.click('#again');
    await page.waitForFunction(() => !window.quorlenixKavo.ended);
    await page.close();
  });

  test('with Emscripten\'s run-time checks in the module, a game to a new record and its dialog', { timeout: 120000 }, async () => {
    await assertionsBuild;
    const page = await newPage('assertions/index.html?trace');
    // The pages of one origin share the record: the game must beat an empty one.
    await page.evaluate(() => window.localStorage.clear());
    await page.reload();
    const line = await playToRecord(page);
    assert.equal(field(line, 'record'), '1:360:2');
    await page.close();
  });
});

touchTests({ newPage, origin: () => server.origin, replay: options.replay, work });

describe('recordings from elsewhere', () => {
  const record = '4b61766f0000000000000000000000000000000000000000010000006801000002000000';
  const hostile = [
    ['plain key input', '59\n57\n', /is not a recording/],
    ['a scan code out of range', `${formatLine}\n# best level=0 score=0 chain=0 name=${'0'.repeat(48)}\n59\n300\n`, /line 4/],
    ['a malformed run', `${formatLine}\n# best level=0 score=0 chain=0 name=${'0'.repeat(48)}\n*x 57\n`, /line 3/],
    ['a malformed best record', `${formatLine}\n# best level=1 score=zero chain=0 name=00\n59\n`, /line 2/],
  ];
  test('a recording that is not valid is a message naming the line, and nothing else changes', { timeout: 120000 }, async () => {
    const page = await newPage(null);
    await page.goto(`${server.origin}/index.html?trace`);
    await page.evaluate((hex) => window.localStorage.setItem('QuorlenixKavo.Dat', hex), record);
    await page.reload();
    await waitLine(page, 'f.state === "1"');
    for (const [what, text, message] of hostile) {
      const file = path.join(work, 'hostile.keys');
      fs.writeFileSync(file, text);
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#watch')]);
      await chooser.accept([file]);
      await page.waitForFunction(() => window.quorlenixKavo.error);
      const state = await page.evaluate(() => ({
        error: window.quorlenixKavo.error, shown: document.getElementById('message').textContent,
        stored: window.localStorage.getItem('QuorlenixKavo.Dat'), ended: window.quorlenixKavo.ended,
      }));
      assert.match(state.error, message, what);
      assert.equal(state.shown, state.error, what);
      assert.equal(state.stored, record, what);
      assert.equal(state.ended, false, what);
      await frames(page);
      await page.evaluate(() => { window.quorlenixKavo.error = null; });
    }
    const line = await page.evaluate(() => window.quorlenixKavo.trace.at(-1));
    assert.equal(field(line, 'record'), '1:360:2');
    await page.close();
  });

  test('Load record takes a file as the program reads its own: the first 36 bytes, the rest zero', { timeout: 120000 }, async () => {
    const page = await newPage('index.html?trace');
    await waitLine(page, 'f.state === "1"');
    const cases = [
      ['a whole record', record, '1:360:2', record],
      ['10 bytes', '4b61766f000000000000', '0:0:0', `4b61766f${'0'.repeat(64)}`],
      ['40 bytes', `${record}ffffffff`, '1:360:2', record],
    ];
    for (const [what, hex, traced, stored] of cases) {
      const file = path.join(work, 'QuorlenixKavo.Dat');
      fs.writeFileSync(file, Buffer.from(hex, 'hex'));
      // The session before is past its first frame; the one that starts with the record is not.
      await frames(page, 4);
      await page.evaluate(() => { window.quorlenixKavo.trace.length = 0; });
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#load-record')]);
      await chooser.accept([file]);
      await page.waitForFunction(() => window.quorlenixKavo.trace.some((one) => one.startsWith('1 ')));
      const line = await page.evaluate(() => window.quorlenixKavo.trace.find((one) => one.startsWith('1 ')));
      assert.equal(field(line, 'record'), traced, what);
      assert.equal(await page.evaluate(() => window.localStorage.getItem('QuorlenixKavo.Dat')), stored, what);
    }
    await page.close();
  });

  test('a recording made by the Windows program is watched to its end', { timeout: 120000 }, async () => {
    const game = games.find((one) => one.name === 'recorded_session');
    assert.match(game.recording, /^\*3 -$/m, 'the recording has the frames only the program writes');
    const page = await newPage('index.html');
    const stored = () => page.evaluate(() => window.localStorage.getItem('QuorlenixKavo.Dat'));
    const before = await stored();
    // At the program's pace: one step per 16 ms.
    const { trace, error } = await watchToEnd(page, `index.html?watch=games/${game.name}.keys&trace`);
    assert.equal(error, null);
    assert.equal(trace.at(-1), game.host.trace.at(-1));
    assert.notEqual(field(trace.at(-1), 'record'), field(game.host.trace[0], 'record'), 'the recording sets a new record');
    assert.equal(await stored(), before, 'watching keeps the player\'s record');
    await page.close();
  });
});

describe('a browser that refuses what the page needs', () => {
  const cases = [
    ['storage', () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
      });
    }, /does not let the page keep anything.*until the page is closed/s, true],
    ['WebAssembly', () => { delete window.WebAssembly; }, /needs WebAssembly and a canvas.*no WebAssembly/s, false],
    ['a canvas', () => { HTMLCanvasElement.prototype.getContext = () => null; }, /needs WebAssembly and a canvas.*no canvas/s, false],
  ];
  test('says so in words; without storage the game plays on', { timeout: 120000 }, async () => {
    for (const [what, refuse, message, plays] of cases) {
      const page = await newPage(null);
      await page.evaluateOnNewDocument(refuse);
      await page.goto(`${server.origin}/index.html?trace`);
      await page.waitForFunction(() => !document.getElementById('message').hidden);
      assert.match(await page.$eval('#message', (box) => box.textContent), message, what);
      if (plays) {
        await waitLine(page, 'f.state === "1"');
        await page.keyboard.press('F1');
        await waitLine(page, 'f.state === "2"');
      }
      await page.close();
    }
  });
});

test('no console errors in any page', () => {
  assert.deepEqual(consoleErrors, []);
});
