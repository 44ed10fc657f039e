// Games as links on the page: a game played to a record, shared, and watched from its link
// in a fresh page with the server stopped; a link of the replay tool pasted into the open
// page; Share through a stand-in share sheet and through the clipboard; the best game after
// a reload; a link that is not valid; the cap of ?watch=.
//   node link_test.mjs --web DIR --replay HOST_REPLAY
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { parseArgs } from 'node:util';

import { startBrowser, startServer } from './harness.mjs';
import { playToRecord, waitLine } from './page_helpers.mjs';
import { field } from './recordings.mjs';

const { values: options } = parseArgs({ options: { web: { type: 'string' }, replay: { type: 'string' } } });
options.replay = path.resolve(options.replay);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qk-link-test-'));
const site = path.join(work, 'site');
fs.cpSync(path.resolve(options.web), site, { recursive: true });
const cap = 4 * 1024 * 1024;
fs.writeFileSync(path.join(site, 'too-long.keys'), Buffer.alloc(cap + 1, 0x0a));
fs.copyFileSync(path.join(path.resolve(options.web), '..', '..', 'tests', 'replay', 'recorded_session.keys'),
  path.join(site, 'unsized.keys'));

let server = null;
let port = 0;
let browser;
const address = (rest) => `http://127.0.0.1:${port}/${rest}`;

async function serve() {
  server = await startServer({ '/': site }, port, ['/unsized.keys']);
  port = server.address().port;
}

async function stopServing() {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  server = null;
}

// The trace of the frames from the watched recording's first on.
const watched = (trace) => trace.slice(trace.findLastIndex((line) => field(line, 'frame') === '1'));
const withoutFrame = (line) => line.slice(line.indexOf(' '));

// The host replay tool on a link, as a file holding the address.
function replayLink(link) {
  const file = path.join(work, 'game.link');
  fs.writeFileSync(file, link);
  return execFileSync(options.replay, [file], { cwd: work, maxBuffer: 1 << 26 }).toString().trim().split('\n');
}

before(async () => {
  await serve();
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  if (server) await stopServing();
  fs.rmSync(work, { recursive: true, force: true });
});

let sharedLink = null;

test('a game to a record is shared; its link replays it in a fresh page with the server stopped', { timeout: 120000 }, async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    navigator.share = async (data) => { window.sharedData = data; };
  });
  await page.goto(address('index.html?trace'));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  await playToRecord(page);
  const played = await page.evaluate(() => window.quorlenixKavo.trace.slice());
  await page.click('#share-game');
  await page.waitForFunction(() => window.sharedData, { timeout: 10000 });
  const shared = await page.evaluate(() => ({ data: window.sharedData, shown: document.getElementById('share-link').value }));
  assert.equal(shared.data.url, shared.shown);
  assert.match(shared.data.url, new RegExp(`^${address('index.html')}#watch=k[123]\\.[A-Za-z0-9_-]+$`));
  sharedLink = shared.data.url;
  // The best game is kept once the record's game is over.
  const best = await page.evaluate(() => window.quorlenixKavo.bestGameKept);
  assert.equal(best, sharedLink.split('#watch=')[1]);
  assert.equal(await page.evaluate(() => window.localStorage.getItem('QuorlenixKavo.best-game')), best);

  // The link's game is the played game's, frame for frame from its start to its end (the
  // title's frames before and after it are all alike).
  const host = replayLink(sharedLink);
  const game = host.map(withoutFrame).slice(host.findIndex((line) => field(line, 'state') !== '1'));
  const start = played.map(withoutFrame).indexOf(game[0]);
  assert.ok(start >= 0);
  assert.deepEqual(game, played.map(withoutFrame).slice(start, start + game.length));
  await page.close();

  await stopServing();
  const fresh = await browser.newPage();
  await fresh.goto(`${address('index.html?trace&fast')}#watch=${best}`);
  await fresh.waitForFunction(() => window.quorlenixKavo.ended, { timeout: 30000 });
  assert.deepEqual(watched(await fresh.evaluate(() => window.quorlenixKavo.trace)), host);
  await fresh.close();
  await serve();
});

test('a link the replay tool printed, pasted into the open page, is watched at once to the tool\'s trace', { timeout: 60000 }, async () => {
  const recording = path.join(site, 'unsized.keys');
  const printed = execFileSync(options.replay, ['--print-link', recording], { cwd: work }).toString().trim();
  assert.match(printed, /^#watch=k[123]\./);
  const host = execFileSync(options.replay, [recording], { cwd: work, maxBuffer: 1 << 26 }).toString().trim().split('\n');
  const page = await browser.newPage();
  await page.goto(address('index.html?trace&fast'));
  await waitLine(page, 'f.state === "1"');
  await page.evaluate((fragment) => { location.hash = fragment; }, printed);
  await page.waitForFunction(() => window.quorlenixKavo.ended, { timeout: 30000 });
  assert.deepEqual(watched(await page.evaluate(() => window.quorlenixKavo.trace)), host);
  await page.close();
});

test('after a reload the best game is watched and shared through the clipboard, the link shown', { timeout: 60000 }, async () => {
  await browser.defaultBrowserContext().overridePermissions(address(''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => { delete Navigator.prototype.share; });
  await page.goto(address('index.html?trace&fast'));
  await waitLine(page, 'f.state === "1"');
  await page.click('#share-best');
  await page.waitForFunction(() => document.getElementById('share-note').textContent === 'Link copied', { timeout: 10000 });
  const { copied, shown } = await page.evaluate(async () => ({
    copied: await navigator.clipboard.readText(), shown: document.getElementById('share-link').value,
  }));
  assert.equal(copied, sharedLink);
  assert.equal(shown, sharedLink);
  await page.click('#share-close');
  await page.click('#watch-best');
  await page.waitForFunction(() => window.quorlenixKavo.ended, { timeout: 30000 });
  assert.deepEqual(watched(await page.evaluate(() => window.quorlenixKavo.trace)), replayLink(sharedLink));
  await page.close();
});

test('a link that is not valid is the message, and the page plays with its record untouched', { timeout: 60000 }, async () => {
  const page = await browser.newPage();
  await page.goto(address('index.html'));
  const record = await page.evaluate(() => window.localStorage.getItem('QuorlenixKavo.Dat'));
  for (const [link, message] of [
    ['k1.AAAA', 'The link is not valid: its data does not inflate (it is cut short or damaged).'],
    ['k4.AAAA', 'The link is not valid: it is a link of version 4; this program reads versions 1 to 3.'],
    ['k1.A*A', 'The link is not valid: character 2 is not one of base64url\'s (A-Z a-z 0-9 - _).'],
  ]) {
    await page.goto(`${address('index.html?trace')}#watch=${link}`);
    await waitLine(page, 'f.state === "1"');
    const state = await page.evaluate(() => ({
      error: window.quorlenixKavo.error, shown: document.getElementById('message').textContent,
      stored: window.localStorage.getItem('QuorlenixKavo.Dat'), frame: window.quorlenixKavo.trace.at(-1),
    }));
    assert.equal(state.error, message);
    assert.equal(state.shown, message);
    assert.equal(state.stored, record);
    assert.equal(field(state.frame, 'record'), '1:360:2');
  }
  await page.close();
});

test('?watch= reads a recording of at most the cap, from a response that gives its length', { timeout: 60000 }, async () => {
  const page = await browser.newPage();
  for (const [file, message] of [
    ['too-long.keys', `The recording "too-long.keys" is larger than ${cap} bytes: it is not read.`],
    ['unsized.keys', `The recording "unsized.keys" comes without its length, and only recordings of at most ${cap} bytes are read.`],
  ]) {
    await page.goto(address(`index.html?trace&watch=${file}`));
    await waitLine(page, 'f.state === "1"');
    assert.equal(await page.evaluate(() => window.quorlenixKavo.error), message);
  }
  await page.close();
});
