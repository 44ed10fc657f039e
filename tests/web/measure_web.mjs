// Measures the web page in one headless Chromium and prints one table; it judges nothing.
//   node measure_web.mjs --web DIR [--seconds N]
// CPU: the processor time of all the browser's processes (utime + stime from /proc) over N
// seconds with one page open: an empty page, a bare requestAnimationFrame loop, the game's
// title, and a game in play (started with F1, its pieces left to fall). Size: every byte the
// page loads until the title runs.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { startBrowser, startServer } from './harness.mjs';

const { values: options } = parseArgs({ options: { web: { type: 'string' }, seconds: { type: 'string' } } });
const seconds = Number(options.seconds ?? 10);
const ticksPerSecond = 100;  // the kernel's USER_HZ for /proc/PID/stat

const extra = fs.mkdtempSync(path.join(os.tmpdir(), 'qk-measure-'));
fs.writeFileSync(path.join(extra, 'empty.html'), '<!DOCTYPE html><title>empty</title>');
fs.writeFileSync(path.join(extra, 'loop.html'),
  '<!DOCTYPE html><title>loop</title><script>function f() { requestAnimationFrame(f); } requestAnimationFrame(f);</script>');

function descendants(pid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const all = [];
  const queue = [pid];
  while (queue.length) {
    const next = queue.shift();
    all.push(next);
    queue.push(...(children.get(next) ?? []));
  }
  return all;
}

function cpuTicks(pids) {
  let total = 0;
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      total += Number(fields[11]) + Number(fields[12]);
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

const server = await startServer({ '/extra/': extra, '/': path.resolve(options.web) });
const browser = await startBrowser();
const rootPid = browser.process().pid;
const rows = [];

async function measure(label, address, prepare) {
  const page = await browser.newPage();
  await page.goto(`${server.origin}/${address}`);
  if (prepare) await prepare(page);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const pids = descendants(rootPid);
  const start = cpuTicks(pids);
  const startTime = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const used = cpuTicks(descendants(rootPid)) - start;
  const elapsed = Number(process.hrtime.bigint() - startTime) / 1e9;
  rows.push([label, `${(100 * used / ticksPerSecond / elapsed).toFixed(1)}% of one core`]);
  await page.close();
}

try {
  await measure(`CPU, ${seconds} s, an empty page`, 'extra/empty.html');
  await measure(`CPU, ${seconds} s, a bare requestAnimationFrame loop`, 'extra/loop.html');
  await measure(`CPU, ${seconds} s, the game's title`, 'index.html', (page) =>
    page.waitForFunction(() => document.getElementById('start').disabled === false));
  await measure(`CPU, ${seconds} s, the game in play`, 'index.html', async (page) => {
    await page.waitForFunction(() => document.getElementById('start').disabled === false);
    await page.keyboard.press('F1');
  });
  server.bytesSent = 0;
  const page = await browser.newPage();
  // From the network, not from what the service worker kept on the loads before.
  await page.setBypassServiceWorker(true);
  await page.goto(`${server.origin}/index.html`);
  await page.waitForFunction(() => document.getElementById('start').disabled === false);
  await page.evaluate(() => document.fonts.ready);
  rows.push(['everything the page loads (font included)', `${(server.bytesSent / 1024).toFixed(1)} KB`]);
  const files = fs.readdirSync(options.web).filter((name) => fs.statSync(path.join(options.web, name)).isFile());
  const total = files.reduce((sum, name) => sum + fs.statSync(path.join(options.web, name)).size, 0);
  rows.push([`all of build/web (${files.length} files)`, `${(total / 1024).toFixed(1)} KB`]);
  await page.close();
} finally {
  await browser.close();
  server.close();
  fs.rmSync(extra, { recursive: true, force: true });
}

const width = Math.max(...rows.map((row) => row[0].length));
console.log(`| ${'web page measure'.padEnd(width)} | value |`);
console.log(`|${'-'.repeat(width + 2)}|-------|`);
for (const [label, value] of rows) console.log(`| ${label.padEnd(width)} | ${value} |`);
