// What the browser tests do on a page: wait for trace lines and frames, press keys, read
// the piece, take downloads, and play the game of chain_to_record.keys with keys.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { field, traceFields as traceFieldNames } from './recordings.mjs';

// The last trace line once it passes the check; the check runs in the page on the line's fields.
export async function waitLine(page, check, timeout = 20000) {
  const handle = await page.waitForFunction((source, names) => {
    const line = window.quorlenixKavo.trace.at(-1);
    if (!line) return false;
    const values = line.split(' ');
    const fields = Object.fromEntries(names.map((name, i) => [name, values[i]]));
    return new Function('f', `return ${source};`)(fields) ? line : false;
  }, { timeout, polling: 'raf' }, check, traceFieldNames);
  return handle.jsonValue();
}

// Until the page has run n more frames: a key tapped after it is a new press.
export async function frames(page, n = 2) {
  const start = await page.evaluate(() => window.quorlenixKavo.trace.length);
  await page.waitForFunction((until) => window.quorlenixKavo.trace.length >= until, { polling: 'raf' }, start + n);
}

export async function tap(page, key) {
  await page.keyboard.press(key);
  await frames(page);
}

export const pieceOf = (line) => field(line, 'piece').split(',').map((cell) => cell.split(':').map(Number));

// A function that presses a button (a click, unless press says otherwise) and returns the
// file it downloads.
export async function downloads(page, work, press = (selector) => page.click(selector)) {
  const dir = fs.mkdtempSync(path.join(work, 'downloads-'));
  const client = await page.createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  return async (button, name) => {
    await press(button);
    const file = path.join(dir, name);
    for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await new Promise((resolve) => setTimeout(resolve, 25));
    return fs.readFileSync(file);
  };
}

// The game of chain_to_record.keys played with keys: a chain of two, then the ninth piece
// cannot enter. Moves and drops wait for the piece they are meant for.
const plan = [
  { moves: ['ArrowRight', 'ArrowRight', 'ArrowRight'] },
  { moves: [] },
  { moves: ['ArrowLeft', 'ArrowLeft', 'ArrowLeft'] },
  { moves: ['ArrowLeft', 'ArrowLeft'] },
  { moves: [] },
  { moves: ['ArrowRight'] },
  { moves: ['ArrowRight'] },
  // The ninth piece must not meet its timed fall before it is above the full column.
  { moves: ['ArrowRight', 'ArrowRight', 'ArrowRight'], afterTimedFall: true },
  { moves: ['ArrowRight', 'ArrowRight', 'ArrowRight'], noDrop: true },
];

// From the title, the game of the plan to its new record, the name typed in the dialog and
// SAVE: the title's trace line after it.
export async function playToRecord(page) {
  await waitLine(page, 'f.state === "1"');
  await page.keyboard.press('F1');
  let line = await waitLine(page, 'f.state === "2"');
  for (const [index, piece] of plan.entries()) {
    const at = (await page.evaluate(() => window.quorlenixKavo.trace.length));
    if (piece.afterTimedFall) {
      const rows = pieceOf(line)[0][2];
      line = await waitLine(page, `Number(f.piece.split(',')[0].split(':')[2]) > ${rows}`);
    }
    for (const key of piece.moves) await tap(page, key);
    if (piece.noDrop) break;
    await page.keyboard.press('Space');
    await waitLine(page, 'f.state !== "2"');
    line = await waitLine(page, 'f.state === "2" && f.piece.endsWith(":-3") || f.state === "5"');
    assert.equal(field(line, 'state'), '2', `piece ${index + 1} (from frame ${at}) ended the game`);
  }
  await page.waitForFunction(() => document.getElementById('name-dialog').open, { timeout: 10000 });
  await page.keyboard.type('Kavo');
  await page.keyboard.press('Enter');
  return waitLine(page, 'f.state === "1"');
}

// Fingers on a touch screen, through the browser's own touch input. A touch starts or
// moves with every finger down; it ends with the finger lifted (the others stay down).
export async function fingers(page) {
  const client = await page.createCDPSession();
  const points = new Map();
  const send = (type, ids) => client.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: ids.map((id) => ({ id, ...points.get(id), radiusX: 4, radiusY: 4, force: 1 })),
  });
  return {
    down(id, x, y) {
      points.set(id, { x, y });
      return send('touchStart', [...points.keys()]);
    },
    move(id, x, y) {
      points.set(id, { x, y });
      return send('touchMove', [...points.keys()]);
    },
    async up(id) {
      await send('touchEnd', [id]);
      points.delete(id);
    },
  };
}

// The centre of the element in CSS pixels.
export function centre(page, selector) {
  return page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  });
}
