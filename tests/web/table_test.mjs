// The page with the real table's server (server/, on an SQLite file of its own): a played
// game submitted and its rank shown, an entry watched, names with markup shown as text, the
// view and a submission without a table, and a submission made offline sent later, once;
// with --entered, every entry of the SQLite tables in DIR (the table's server tests, the
// hostile clients' among them, keep the ones they entered games into) watched to its end.
//   node table_test.mjs --web DIR --server BIN --long-game BIN [--entered DIR]
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { after, before, test } from 'node:test';
import { parseArgs } from 'node:util';

import { startBrowser, startServer } from './harness.mjs';
import { playToRecord } from './page_helpers.mjs';
import { field, traceFields } from './recordings.mjs';

const { values: options } = parseArgs({
  options: {
    web: { type: 'string' }, server: { type: 'string' }, 'long-game': { type: 'string' }, entered: { type: 'string' },
  },
});
const web = path.resolve(options.web);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qk-table-test-'));
const database = `sqlite:${path.join(work, 'table.sqlite')}`;
let browser;
const running = new Set();

// The server on port (0: a free one) and a table; resolves once it listens.
function startTable(port = 0, table = database) {
  const child = spawn(options.server, ['--port', String(port), '--database', table, '--site', web, '--rate', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  running.add(child);
  child.on('exit', () => running.delete(child));
  return new Promise((resolve, reject) => {
    readline.createInterface({ input: child.stdout }).once('line', (line) => {
      const match = /:(\d+)\/$/.exec(line);
      if (!match) reject(new Error(`the server did not start: ${line}`));
      child.origin = `http://127.0.0.1:${match[1]}`;
      child.port = Number(match[1]);
      resolve(child);
    });
  });
}

function stopTable(child) {
  return new Promise((resolve) => {
    child.once('exit', resolve);
    child.kill('SIGTERM');
  });
}

// Under a record no game beats, its dialogs' answers left out with the dialogs, so that the
// query's name names the game.
const game = (seed) => execFileSync(options['long-game'], ['--minutes', '0.05', '--seed', String(seed)]).toString()
  .replace('score=0', 'score=2000000000').split('\n').filter((line) => !line.startsWith('# dialog')).join('\n');

async function openPage(origin, query = 'trace&nogamepad') {
  const page = await browser.newPage();
  // The server's policy forbids eval, and the helpers' checks are built from text in the page.
  await page.setBypassCSP(true);
  await page.goto(`${origin}/index.html?${query}`);
  await page.waitForFunction(() => window.quorlenixKavo.trace.length > 0, { timeout: 20000 });
  return page;
}

async function openBestGames(page) {
  await page.click('#best-games-button');
  await page.waitForFunction(() => document.getElementById('best-games').open &&
    document.getElementById('best-status').textContent !== '' || document.getElementById('best-rows').children.length);
}

before(async () => {
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  await Promise.all([...running].map(stopTable));
  fs.rmSync(work, { recursive: true, force: true });
});

test('a played game submitted shows its rank, and its entry is watched to the same score', async () => {
  const table = await startTable();
  try {
    const page = await openPage(table.origin);
    const title = await playToRecord(page);
    const score = Number(field(title, 'score'));
    await openBestGames(page);
    assert.equal(await page.$eval('#table-name', (input) => input.value), 'Kavo', 'the last name typed');
    await page.click('#submit-session');
    await page.waitForFunction(() => window.quorlenixKavo.tableAnswer !== undefined);
    const answer = await page.evaluate(() => window.quorlenixKavo.tableAnswer);
    assert.equal(answer.status, 201);
    assert.equal(answer.body.score, score);
    assert.match(await page.$eval('#table-answer', (p) => p.textContent), /^Entered at rank 1\.$/);
    await page.waitForFunction(() => document.querySelectorAll('#best-rows tr').length === 1);
    const row = await page.$$eval('#best-rows tr td', (cells) => cells.map((cell) => cell.textContent));
    assert.deepEqual(row.slice(0, 5), ['1', 'Kavo', String(score), field(title, 'level'), field(title, 'maxChain')]);

    const traced = await page.evaluate(() => window.quorlenixKavo.trace.length);
    await page.click('#best-rows button');
    await page.waitForFunction(() => window.quorlenixKavo.ended, { timeout: 30000 });
    const watched = await page.evaluate((from) => window.quorlenixKavo.trace.slice(from), traced);
    const over = watched.findIndex((line, i) => i > 0 && field(line, 'state') === '1' && field(watched[i - 1], 'state') === '5');
    assert.ok(over > 0, 'the watched entry finishes its game');
    assert.equal(Number(field(watched[over], 'score')), score);
    assert.equal(await page.evaluate(() => window.quorlenixKavo.error), null);
    await page.close();
  } finally {
    await stopTable(table);
  }
});

test('names with markup are shown as text', async () => {
  const table = await startTable();
  try {
    const names = ['<b>bold</b>', '<img src=x onerror>'];
    for (const [i, name] of names.entries()) {
      const response = await fetch(`${table.origin}/api/games?name=${encodeURIComponent(name)}`,
        { method: 'POST', body: game(40 + i) });
      assert.equal(response.status, 201);
    }
    const page = await openPage(table.origin);
    await openBestGames(page);
    await page.waitForFunction(() => document.querySelectorAll('#best-rows tr').length >= 3);
    const shown = await page.$$eval('#best-rows tr td:nth-child(2)', (cells) => cells.map((cell) => cell.textContent));
    for (const name of names) assert.ok(shown.includes(name), `${name} among ${shown}`);
    assert.equal(await page.$$eval('#best-rows b, #best-rows img', (found) => found.length), 0);

    // A session that has finished no game is the table's to refuse.
    await page.$eval('#table-name', (input) => { input.value = 'Early'; });
    await page.click('#submit-session');
    await page.waitForFunction(() => window.quorlenixKavo.tableAnswer !== undefined);
    assert.equal(await page.evaluate(() => window.quorlenixKavo.tableAnswer.status), 422);
    assert.match(await page.$eval('#table-answer', (p) => p.textContent), /^The table refused it: .*finishes no game/);
    await page.close();
  } finally {
    await stopTable(table);
  }
});

test('without a table the view and the submission say so, and the game goes on', async () => {
  const plain = await startServer({ '/': web });
  try {
    const page = await openPage(plain.origin);
    await openBestGames(page);
    assert.match(await page.$eval('#best-status', (p) => p.textContent), /cannot be reached/);
    const chooser = await page.$('#submit-file-input');
    const file = path.join(work, 'offline.keys');
    fs.writeFileSync(file, game(50));
    await page.$eval('#table-name', (input) => { input.value = 'Nobody'; });
    await chooser.uploadFile(file);
    await page.waitForFunction(() => window.quorlenixKavo.tableAnswer !== undefined);
    assert.match(await page.$eval('#table-answer', (p) => p.textContent), /cannot be reached.*kept/);
    await page.click('#best-close');
    const before = await page.evaluate(() => window.quorlenixKavo.trace.length);
    await page.waitForFunction((n) => window.quorlenixKavo.trace.length > n + 30, {}, before);
    await page.evaluate(() => window.localStorage.removeItem('QuorlenixKavo.pending'));
    await page.close();
  } finally {
    plain.closeAllConnections();
    await new Promise((resolve) => plain.close(resolve));
  }
});

test('a submission made while the table is down is sent at the next start, once', async () => {
  let table = await startTable();
  const { port, origin } = table;
  const page = await openPage(origin);
  await stopTable(table);
  await page.click('#best-games-button');
  await page.$eval('#table-name', (input) => { input.value = 'Later'; });
  const file = path.join(work, 'later.keys');
  fs.writeFileSync(file, game(60));
  await (await page.$('#submit-file-input')).uploadFile(file);
  await page.waitForFunction(() => window.quorlenixKavo.tableAnswer !== undefined);
  assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('QuorlenixKavo.pending')).length), 1);

  table = await startTable(port);
  try {
    await page.reload();
    await page.waitForFunction(() => window.quorlenixKavo.tableSent === 1, { timeout: 20000 });
    assert.equal(await page.evaluate(() => localStorage.getItem('QuorlenixKavo.pending')), null);
    const best = await (await fetch(`${origin}/api/games?limit=100`)).json();
    assert.equal(best.entries.filter((entry) => entry.name === 'Later').length, 1);
    await page.reload();
    await page.waitForFunction(() => window.quorlenixKavo.trace.length > 10);
    assert.equal(await page.evaluate(() => window.quorlenixKavo.tableSent), 0, 'nothing is sent twice');
    await page.close();
  } finally {
    await stopTable(table);
  }
});

// The games that finished in the watched recording, from its first frame: [{ frame, score }]
// at each one's end, the first frame back on the title (the frame an entry ends at).
function finishedGames(page) {
  return page.evaluate((names) => {
    const trace = window.quorlenixKavo.trace;
    const at = (line, name) => Number(line.split(' ')[names.indexOf(name)]);
    const first = trace.findLastIndex((line) => at(line, 'frame') === 1);
    const games = [];
    for (let i = Math.max(first, 0) + 1; i < trace.length; ++i) {
      if (at(trace[i - 1], 'state') === 5 && at(trace[i], 'state') === 1) {
        games.push({ frame: at(trace[i], 'frame'), score: at(trace[i], 'score') });
      }
    }
    return games;
  }, traceFields);
}

// Each entry as a player would watch it, on a page of its own at full speed: one of the
// view's ten by its row's Watch, one past them by its recording fetched and given to Watch….
const shownRows = 10;
const mostListed = 100;
async function watchEntry(origin, index, entry) {
  const page = await openPage(origin, 'trace&fast&nogamepad');
  try {
    if (index < shownRows) {
      await openBestGames(page);
      const row = `#best-rows tr:nth-child(${index + 1})`;
      const shown = await page.$$eval(`${row} td`, (cells) => cells.map((cell) => cell.textContent));
      assert.deepEqual(shown.slice(0, 3), [String(entry.rank), entry.name, String(entry.score)]);
      await page.click(`${row} button`);
    } else {
      const file = path.join(work, `entry-${entry.id}.keys`);
      fs.writeFileSync(file, (await (await fetch(`${origin}/api/games/${entry.id}`)).json()).recording);
      await (await page.$('#watch-file')).uploadFile(file);
    }
    await page.waitForFunction(() => window.quorlenixKavo.ended, { timeout: 120000 });
    assert.equal(await page.evaluate(() => window.quorlenixKavo.error), null, `entry ${entry.id}`);
    assert.equal(await page.$eval('#ended-text', (p) => p.textContent), 'The recording has ended.');
    const ending = (await finishedGames(page)).find((game) => game.frame === entry.end_frame);
    assert.deepEqual(ending, { frame: entry.end_frame, score: entry.score }, `entry ${entry.id}'s game`);
  } finally {
    await page.close();
  }
}

test('every entry of the tables another test entered plays on the page to its end, at its score',
  { skip: options.entered === undefined && 'no --entered', timeout: 600000 }, async () => {
    const folder = path.resolve(options.entered ?? '.');
    const tables = fs.readdirSync(folder).filter((name) => name.endsWith('.sqlite')).sort();
    assert.ok(tables.length > 0, `no table in ${folder}`);
    let watched = 0;
    for (const name of tables) {
      const table = await startTable(0, `sqlite:${path.join(folder, name)}`);
      try {
        const { entries } = await (await fetch(`${table.origin}/api/games?limit=${mostListed}`)).json();
        assert.ok(entries.length < mostListed, `${name}: entries past the listing's ${mostListed} would go unwatched`);
        for (const [index, entry] of entries.entries()) await watchEntry(table.origin, index, entry);
        watched += entries.length;
      } finally {
        await stopTable(table);
      }
    }
    assert.ok(watched > 0, `no entry in ${tables}`);
  });
