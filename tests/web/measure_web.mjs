// Measures the web page in one headless Chromium and prints one table; it judges nothing.
//   node measure_web.mjs --web DIR [--seconds N] [--server TABLE_SERVER]
// With the table's server, Lighthouse's mobile audit of the page as that server serves it.
// CPU: the processor time of all the browser's processes (utime + stime from /proc) over N
// seconds with one page open: an empty page, a bare requestAnimationFrame loop, the game's
// title, and a game in play (started with F1, its pieces left to fall), with the page's
// wake-ups per second beside the last two. Size: every byte the page loads until the title
// runs. The page's main-thread time (the renderer's task time, from the DevTools protocol's
// metrics, and of it the script's and the module's) per drawn frame over N seconds of play with its pieces left to fall, and the time
// from a key's event (its timeStamp) to the putImageData of its frame's picture, for keys
// that cycle the piece's colours a random 150-400 ms apart: median, 90% and max.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { startBrowser, startServer } from './harness.mjs';
import { auditPage } from './page_audit.mjs';

const { values: options } = parseArgs({
  options: { web: { type: 'string' }, seconds: { type: 'string' }, server: { type: 'string' } },
});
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
  const wakeUps = () => page.evaluate(() => window.quorlenixKavo?.wakeUps ?? null);
  const pids = descendants(rootPid);
  const start = cpuTicks(pids);
  const startWakeUps = await wakeUps();
  const startTime = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const used = cpuTicks(descendants(rootPid)) - start;
  const elapsed = Number(process.hrtime.bigint() - startTime) / 1e9;
  const woken = startWakeUps === null ? '' : `${((await wakeUps() - startWakeUps) / elapsed).toFixed(1)}`;
  rows.push([label, `${(100 * used / ticksPerSecond / elapsed).toFixed(1)}% of one core`, woken]);
  await page.close();
}

// Counts the canvas's pictures and stamps them and the keys' events, from the page's start.
const stamps = () => {
  window.measured = { paints: [], keys: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function putAndStamp(...args) {
    window.measured.paints.push(performance.now());
    return put.apply(this, args);
  };
  window.addEventListener('keydown', (event) => window.measured.keys.push(event.timeStamp), true);
};

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const percentile = (sorted, share) => sorted[Math.min(sorted.length - 1, Math.round(share * (sorted.length - 1)))];

async function playingPage() {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(stamps);
  await page.goto(`${server.origin}/index.html`);
  await page.waitForFunction(() => document.getElementById('start').disabled === false);
  await page.keyboard.press('F1');
  await pause(1000);
  return page;
}

async function measureFrameCost() {
  const page = await playingPage();
  const paints = () => page.evaluate(() => window.measured.paints.length);
  const [start, startPaints] = [await page.metrics(), await paints()];
  await pause(seconds * 1000);
  const [end, drawn] = [await page.metrics(), await paints() - startPaints];
  const perFrame = (name) => {
    const used = 1000 * (end[name] - start[name]);
    return `${(used / Math.max(1, drawn)).toFixed(2)} ms (${used.toFixed(0)} ms for ${drawn} frames)`;
  };
  rows.push([`main-thread time per drawn frame, ${seconds} s of play`, perFrame('TaskDuration')]);
  rows.push(['of which the page\'s script and module', perFrame('ScriptDuration')]);
  await page.close();
}

async function measureKeyToPicture(samples) {
  const page = await playingPage();
  let seed = 28;
  for (let i = 0; i < samples; ++i) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    await pause(150 + (seed % 250));
    await page.keyboard.down('ArrowUp');
    await pause(30);
    await page.keyboard.up('ArrowUp');
  }
  await pause(200);
  const { paints, keys } = await page.evaluate(() => window.measured);
  const latencies = keys.map((key) => paints.find((paint) => paint >= key) - key)
    .filter((latency) => latency < 200).sort((a, b) => a - b);
  rows.push(['a key\'s event to its picture on the canvas', latencies.length === 0 ? '-' :
    `${percentile(latencies, 0.5).toFixed(1)} ms (90%: ${percentile(latencies, 0.9).toFixed(1)}, ` +
    `max ${latencies[latencies.length - 1].toFixed(1)}; ${latencies.length} of ${keys.length} keys)`]);
  await page.close();
}

try {
  await measureFrameCost();
  await measureKeyToPicture(30);
  await measure(`CPU, ${seconds} s, an empty page`, 'extra/empty.html');
  await measure(`CPU, ${seconds} s, a bare requestAnimationFrame loop`, 'extra/loop.html');
  await measure(`CPU, ${seconds} s, the game's title`, 'index.html', (page) =>
    page.waitForFunction(() => document.getElementById('start').disabled === false));
  await measure(`CPU, ${seconds} s, the game in play`, 'index.html', async (page) => {
    await page.waitForFunction(() => document.getElementById('start').disabled === false);
    await page.keyboard.press('F1');
  });
  // The same title with no gamepad listened for: the browser's own polling of the pads left out.
  await measure(`CPU, ${seconds} s, the title with &nogamepad`, 'index.html?nogamepad', (page) =>
    page.waitForFunction(() => document.getElementById('start').disabled === false));
  await measure(`CPU, ${seconds} s, play with &nogamepad`, 'index.html?nogamepad', async (page) => {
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
  if (options.server) rows.push(...await auditPage(browser, { server: options.server, web: options.web }));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(extra, { recursive: true, force: true });
}

// The page's wake-ups: its timer's firings that ran the game, per second.
const width = Math.max(...rows.map((row) => row[0].length));
const valueWidth = Math.max(...rows.map((row) => row[1].length));
console.log(`| ${'web page measure'.padEnd(width)} | ${'value'.padEnd(valueWidth)} | page wake-ups per second |`);
console.log(`|${'-'.repeat(width + 2)}|${'-'.repeat(valueWidth + 2)}|--------------------------|`);
for (const [label, value, woken = ''] of rows) console.log(`| ${label.padEnd(width)} | ${value.padEnd(valueWidth)} | ${woken.padEnd(24)} |`);
