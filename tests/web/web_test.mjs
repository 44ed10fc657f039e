// The web page in headless Chromium, against the host replay tool and the Windows replay
// tool's shots.
//   node web_test.mjs --web DIR --replay HOST_REPLAY --source ROOT
//                     [--windows-replay REPLAY_EXE --wine-run WINE_RUN]
// Without the Windows replay tool the picture comparison is skipped.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { parseArgs } from 'node:util';

import { startBrowser, startServer } from './harness.mjs';
import { cutAfter, dialogFrames, field, hostReplay, makeRecording } from './recordings.mjs';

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
  server = await startServer({ '/games/': gamesDir, '/': path.resolve(options.web) });
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

describe('watched recordings', () => {
  test('every recorded game gives the host replay tool\'s trace, line for line', async () => {
    const page = await newPage(null);
    for (const game of games) {
      if (game.plainTrace) assert.deepEqual(game.host.trace, game.plainTrace, `${game.name}: the recording made from the key input plays differently`);
      const { trace, error } = await watchToEnd(page, `index.html?watch=games/${game.name}.keys&trace&fast`);
      assert.equal(error, null, `${game.name}: ${error}`);
      if (process.env.QK_DEBUG) console.log(game.name, trace.length, game.host.trace.length, trace.at(-1));
      const first = trace.findIndex((line, i) => line !== game.host.trace[i]);
      assert.ok(first < 0 && trace.length === game.host.trace.length,
        `${game.name}: ${trace.length} lines, the tool ${game.host.trace.length}; first difference at line ${first + 1}:\n` +
        `page: ${trace[first]}\ntool: ${game.host.trace[first]}`);
    }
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

// The texts the page's canvas lettered itself, where its pixels may differ from GDI's.
function inTexts(texts, x, y) {
  return texts.some((text) => {
    const cell = text.height || 18;
    const right = text.x + Math.ceil(text.text.length * text.width * 1.7) + 4;
    return x >= text.x - 3 && x < right && y >= text.y - 3 && y < text.y + cell + 4;
  });
}

describe('pictures', { skip: options['windows-replay'] ? false : 'no Windows replay tool given' }, () => {
  test('the canvas at chosen frames against the Windows replay tool\'s shots', async () => {
    const shots = chooseShots();
    const shotsDir = path.join(work, 'shots');
    for (const name of new Set(shots.map((shot) => shot.game))) {
      const dir = path.join(shotsDir, name);
      fs.mkdirSync(dir, { recursive: true });
      const frames = shots.filter((shot) => shot.game === name).map((shot) => shot.frame).join(',');
      execFileSync(path.resolve(options['wine-run']), [path.resolve(options['windows-replay']), '--shots', frames, '--out', dir,
        path.join(gamesDir, `${name}.keys`)], { cwd: dir, stdio: ['ignore', 'ignore', 'inherit'] });
    }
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
        return { rgb: btoa(text), texts: window.quorlenixKavo.canvasTexts ?? null };
      });
      const pixels = Buffer.from(canvas.rgb, 'base64');
      const windows = readShot(path.join(shotsDir, shot.game, `frame-${String(shot.frame).padStart(6, '0')}.bmp`));
      assert.equal(windows.width * windows.height * 3, pixels.length);
      let inText = 0;
      let outside = 0;
      let box = null;
      for (let y = 0; y < windows.height; ++y) {
        for (let x = 0; x < windows.width; ++x) {
          const at = (y * windows.width + x) * 3;
          if (pixels[at] === windows.rgb[at] && pixels[at + 1] === windows.rgb[at + 1] && pixels[at + 2] === windows.rgb[at + 2]) continue;
          if (canvas.texts && inTexts(canvas.texts, x, y)) {
            ++inText;
            continue;
          }
          ++outside;
          box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)] : [x, y, x, y];
        }
      }
      report.push(`${shot.game} frame ${shot.frame} (${shot.what}): ${outside + inText} pixels differ` +
        (canvas.texts ? ` (${inText} of them where the canvas letters a text itself)` : '') +
        (box ? `; outside the texts within ${box.join(',')}` : ''));
      if (outside > 0) {
        ++failures;
        fs.writeFileSync(path.join(os.tmpdir(), `qk-web-${shot.game}-${shot.frame}.rgb`), pixels);
      }
    }
    console.log(`# ${report.join('\n# ')}`);
    await page.close();
    assert.equal(failures, 0, report.join('\n'));
  });
});

test('no console errors in any page', () => {
  assert.deepEqual(consoleErrors, []);
});
