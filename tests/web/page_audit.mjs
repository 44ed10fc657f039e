// Lighthouse's mobile audit of the page served by the table's own server: the page as it
// loads, and the Best games view open with an entry in it, on a phone's screen.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

import { navigation, snapshot } from 'lighthouse';

const entryRecording = new URL('../replay/recorded_session.keys', import.meta.url);
const categoryNames = ['performance', 'accessibility', 'best-practices', 'seo'];

// The server on a free port with a table of its own; resolves once it listens.
function startTable(server, web, database) {
  const child = spawn(server, ['--bind', '127.0.0.1', '--port', '0', '--database', `sqlite:${database}`, '--site', web,
    '--rate', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    child.once('error', reject);
    readline.createInterface({ input: child.stdout }).once('line', (line) => {
      const match = /:(\d+)\/$/.exec(line);
      if (!match) {
        child.kill('SIGTERM');
        reject(new Error(`the server did not start: ${line}`));
        return;
      }
      child.origin = `http://127.0.0.1:${match[1]}`;
      resolve(child);
    });
  });
}

const scores = (lhr) => categoryNames.filter((name) => lhr.categories[name])
  .map((name) => `${name} ${lhr.categories[name].score.toFixed(2)}`).join(', ');

// The audits that fall short: those that cost their category points, and the diagnostics
// that weigh nothing in it.
function flagged(lhr) {
  const weights = new Map();
  for (const category of Object.values(lhr.categories)) {
    for (const ref of category.auditRefs) {
      if (ref.group !== 'hidden') weights.set(ref.id, Math.max(weights.get(ref.id) ?? 0, ref.weight));
    }
  }
  const short = Object.values(lhr.audits).filter((audit) => weights.has(audit.id) && audit.score !== null && audit.score < 1);
  const list = (audits) => (audits.length === 0 ? 'none' : audits.map((audit) => `${audit.id} ${audit.score}`).join(', '));
  return [list(short.filter((audit) => weights.get(audit.id) > 0)), list(short.filter((audit) => weights.get(audit.id) === 0))];
}

// Rows for the measurement table: each audit's scores and the audits that cost points.
export async function auditPage(browser, { server, web }) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qk-audit-'));
  const table = await startTable(server, path.resolve(web), path.join(work, 'table.sqlite'));
  const page = await browser.newPage();
  try {
    const entered = await fetch(`${table.origin}/api/games?name=Tester`, {
      method: 'POST', body: fs.readFileSync(entryRecording), headers: { 'Content-Type': 'text/plain; charset=utf-8' },
    });
    if (entered.status !== 201) throw new Error(`the table did not take the entry: ${entered.status}`);

    const loaded = (await navigation(page, `${table.origin}/index.html`, { flags: { logLevel: 'error' } })).lhr;
    await page.waitForFunction(() => document.getElementById('start').disabled === false);
    await page.evaluate(() => document.getElementById('best-games-button').click());
    await page.waitForFunction(() => document.querySelectorAll('#best-rows tr').length > 0);
    // A snapshot has no load to time: its performance score means nothing.
    const view = (await snapshot(page, {
      flags: { logLevel: 'error', onlyCategories: ['accessibility', 'best-practices', 'seo'] },
    })).lhr;
    const rows = [];
    for (const [what, lhr] of [['the page as it loads', loaded], ['the Best games view open', view]]) {
      const [costing, weightless] = flagged(lhr);
      rows.push([`Lighthouse mobile, ${what}`, scores(lhr)], ['  audits that cost it points', costing],
        ['  diagnostics flagged, weighing nothing', weightless]);
    }
    return rows;
  } finally {
    await page.close();
    await new Promise((resolve) => {
      table.once('exit', resolve);
      table.kill('SIGTERM');
    });
    fs.rmSync(work, { recursive: true, force: true });
  }
}
