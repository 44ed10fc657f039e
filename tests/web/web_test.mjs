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

test('no console errors in any page', () => {
  assert.deepEqual(consoleErrors, []);
});
