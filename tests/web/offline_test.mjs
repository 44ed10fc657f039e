// The installable page with no network: its manifest and icons as the browser reads them;
// after a first load, the page played with the server stopped; after a rebuild, the next
// load runs the new build whole. The page is served from a folder of its own, and the
// server comes back on the same port (the same origin).
//   node offline_test.mjs --web DIR --source ROOT
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { parseArgs } from 'node:util';

import { startBrowser, startServer } from './harness.mjs';
import { field, traceFields } from './recordings.mjs';

const { values: options } = parseArgs({ options: { web: { type: 'string' }, source: { type: 'string' } } });
const source = path.resolve(options.source);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qk-offline-test-'));
const site = path.join(work, 'site');
fs.cpSync(path.resolve(options.web), site, { recursive: true });
const folder = '/games/quorlenix/';
const record = '4b61766f0000000000000000000000000000000000000000010000006801000002000000';

let server = null;
let port = 0;
let browser;
let page = null;
const address = () => `http://127.0.0.1:${port}${folder}`;

async function serve() {
  server = await startServer({ [folder]: site }, port);
  port = server.address().port;
}

async function stopServing() {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  server = null;
}

// The build and the files the worker in `dir` keeps, as the build's generator wrote them.
function worker(dir) {
  const text = fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8');
  return { build: /const build = '(\w+)'/.exec(text)[1], files: JSON.parse(/const files = (\{[^}]*\});/.exec(text)[1]) };
}

const integrity = (file) => `sha256-${crypto.createHash('sha256').update(fs.readFileSync(file)).digest('base64')}`;

// The page's caches, and the hash of every file kept in each.
function kept() {
  return page.evaluate(async () => {
    const all = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      all[name] = {};
      for (const request of await cache.keys()) {
        const digest = await crypto.subtle.digest('SHA-256', await (await cache.match(request)).arrayBuffer());
        all[name][new URL(request.url).pathname] = `sha256-${btoa(String.fromCharCode(...new Uint8Array(digest)))}`;
      }
    }
    return all;
  });
}

// What a build's worker must have kept: every file it lists, with the content it has in `dir`.
function expectedCache(dir) {
  const { build, files } = worker(dir);
  const content = {};
  for (const [name, hash] of Object.entries(files)) {
    assert.equal(hash, integrity(path.join(dir, name)), name);
    content[`${folder}${name}`] = hash;
  }
  return { [`quorlenix-kavo ${build} ${address()}`]: content };
}

// The last trace line once the check on its fields holds.
async function waitLine(check, timeout = 20000) {
  const handle = await page.waitForFunction((text, names) => {
    const line = window.quorlenixKavo?.trace.at(-1);
    if (!line) return false;
    const values = line.split(' ');
    return new Function('f', `return ${text};`)(Object.fromEntries(names.map((name, i) => [name, values[i]]))) ? line : false;
  }, { timeout, polling: 'raf' }, check, traceFields);
  return handle.jsonValue();
}

async function tap(key) {
  const seen = await page.evaluate(() => window.quorlenixKavo.trace.length);
  await page.keyboard.press(key);
  await page.waitForFunction((until) => window.quorlenixKavo.trace.length >= until, { polling: 'raf' }, seen + 2);
  return page.evaluate(() => window.quorlenixKavo.trace.at(-1));
}

const column = (line) => Number(field(line, 'piece').split(',')[0].split(':')[1]);

before(async () => {
  await serve();
  browser = await startBrowser();
  page = await browser.newPage();
});

after(async () => {
  await browser?.close();
  if (server) await stopServing();
  fs.rmSync(work, { recursive: true, force: true });
});

test('the manifest and its icons, as the browser reads them', async () => {
  await page.goto(`${address()}index.html`);
  const client = await page.createCDPSession();
  const { errors, data, manifest } = await client.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const { name, display, orientation, startUrl, scope, backgroundColor, themeColor } = manifest;
  assert.deepEqual({ name, shortName: JSON.parse(data).short_name, display, orientation, startUrl, scope, backgroundColor, themeColor }, {
    name: 'Quorlenix Kavo', shortName: 'Kavo', display: 'kStandalone', orientation: 'PORTRAIT',
    startUrl: `${address()}index.html`, scope: address(), backgroundColor: 'rgba(32,32,32,1)', themeColor: 'rgba(32,32,32,1)',
  });
  assert.deepEqual(manifest.icons.map((icon) => [icon.url, icon.sizes]),
    [[`${address()}icon-192.png`, '192x192'], [`${address()}icon-512.png`, '512x512']]);
  // Each icon at its size, made of whole blocks of the program's 32 x 32 icon, the same in both.
  const icons = await page.evaluate((urls) => Promise.all(urls.map(async (url) => {
    const picture = new Image();
    picture.src = url;
    await picture.decode();
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const { data } = context.getImageData(0, 0, picture.width, picture.height);
    const block = picture.width / 32;
    const pixel = (x, y) => data.slice((y * picture.width + x) * 4, (y * picture.width + x) * 4 + 4).join();
    let blocky = true;
    const grid = [];
    for (let y = 0; y < picture.height; ++y) {
      for (let x = 0; x < picture.width; ++x) {
        if (pixel(x, y) !== pixel(x - x % block, y - y % block)) blocky = false;
      }
      if (y % block === 0) for (let x = 0; x < picture.width; x += block) grid.push(pixel(x, y));
    }
    return { size: `${picture.width}x${picture.height}`, blocky, grid: grid.join(' '), colours: new Set(grid).size };
  })), manifest.icons.map((icon) => icon.url));
  assert.deepEqual(icons.map((icon) => [icon.size, icon.blocky]), [['192x192', true], ['512x512', true]]);
  assert.equal(icons[0].grid, icons[1].grid);
  assert.ok(icons[0].colours > 2, 'the icon has its colours');
});

test('after a first load the page plays with no network: keys, the record, a recording saved and watched', { timeout: 60000 }, async () => {
  const asked = new Set();
  const listen = (request) => {
    const url = new URL(request.url());
    if (url.origin === new URL(address()).origin) asked.add(url.pathname);
  };
  page.on('request', listen);
  await page.goto(`${address()}index.html?trace`);
  await page.evaluate((hex) => window.localStorage.setItem('QuorlenixKavo.Dat', hex), record);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  await page.evaluate(() => document.fonts.ready);
  page.off('request', listen);
  const { files } = worker(site);
  const notKept = [...asked].filter((name) => !Object.hasOwn(files, name.slice(folder.length)) && name !== `${folder}service-worker.js`);
  assert.deepEqual(notKept, [], 'every file the page asks for is kept');
  assert.deepEqual(await kept(), expectedCache(site));
  const bytes = [...Object.keys(files), 'service-worker.js'].reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  assert.ok(bytes < 448 * 1024, `the page is ${bytes} bytes with all it loads`);

  await stopServing();
  await page.reload();
  let line = await waitLine('f.state === "1"');
  assert.equal(field(line, 'record'), '1:360:2');
  assert.equal(await page.evaluate(() => document.fonts.check('15px "Comic Neue"')), true, 'the font is there');
  await page.keyboard.press('F1');
  line = await waitLine('f.state === "2"');
  const start = column(line);
  line = await tap('ArrowRight');
  assert.equal(column(line), start + 1, `the piece is ${field(line, 'piece')}`);
  await page.keyboard.press('Space');
  await waitLine('f.state === "3"');

  const downloads = path.join(work, 'downloads');
  const client = await page.createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#save-recording');
  const saved = path.join(downloads, 'QuorlenixKavo.keys');
  for (let i = 0; i < 200 && !fs.existsSync(saved); ++i) await new Promise((resolve) => setTimeout(resolve, 25));
  const played = await page.evaluate(() => window.quorlenixKavo.trace.slice());
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#watch')]);
  await chooser.accept([saved]);
  await page.waitForFunction(() => window.quorlenixKavo.ended, { timeout: 20000 });
  const trace = await page.evaluate(() => window.quorlenixKavo.trace);
  const watched = trace.slice(trace.findLastIndex((one) => field(one, 'frame') === '1'));
  assert.ok(watched.some((one) => field(one, 'state') === '3'), 'the watched recording has the drop');
  assert.deepEqual(watched, played.slice(0, watched.length));
});

test('after a rebuild the next load runs the new build, all of it, and the old cache is gone', { timeout: 60000 }, async () => {
  // The rebuild: the page, its module's script and the page's own module changed, the
  // worker remade by the build's own generator.
  const old = worker(site).build;
  const change = (name, from, to) => fs.writeFileSync(path.join(site, name), fs.readFileSync(path.join(site, name), 'utf8').replace(from, to));
  change('index.html', '<head>', '<head>\n<meta name="build" content="second">');
  change('quorlenix_kavo.js', /$/, "\nwindow.moduleBuild = 'second';\n");
  change('offline.js', /$/, "\nwindow.offlineBuild = 'second';\n");
  execFileSync('python3', [path.join(source, 'tools/offline/make_service_worker.py'),
    path.join(source, 'web/offline/service-worker.js.in'), site]);
  assert.notEqual(worker(site).build, old);
  await serve();

  await page.goto(`${address()}index.html?trace`);
  await page.waitForFunction(() => document.querySelector('meta[name=build]')?.content === 'second' &&
    window.moduleBuild === 'second' && window.offlineBuild === 'second', { timeout: 20000 });
  await waitLine('f.state === "1"');
  assert.deepEqual(await kept(), expectedCache(site));
});
