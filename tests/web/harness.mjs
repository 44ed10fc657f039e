// A static server on 127.0.0.1 and one headless Chromium for the browser tests and the
// web measurement.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png', '.woff2': 'font/woff2', '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// Serves each mount's folder under its prefix ("/" for the page), each file with its
// length but those named in unsized, which go in chunks without one; counts the bytes
// sent. On port 0 the system chooses one.
export async function startServer(mounts, port = 0, unsized = []) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname);
    for (const [prefix, folder] of Object.entries(mounts)) {
      if (!name.startsWith(prefix)) continue;
      const file = path.join(folder, name.slice(prefix.length) || 'index.html');
      if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) break;
      const body = fs.readFileSync(file);
      server.bytesSent += body.length;
      const type = types[path.extname(file)] ?? 'application/octet-stream';
      if (unsized.includes(name)) {
        response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
        response.write(body);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store', 'Content-Length': body.length });
      response.end(body);
      return;
    }
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('not found');
  });
  server.bytesSent = 0;
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  server.origin = `http://127.0.0.1:${server.address().port}`;
  return server;
}

// QK_CHROMIUM when set (a system whose chromium is a snap's wrapper), else Debian's.
export function chromiumPath() {
  if (process.env.QK_CHROMIUM) return process.env.QK_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
}

// Headless, no sandbox (root in a container), no name resolution but 127.0.0.1, and a
// temporary profile that is removed with the browser.
export async function startBrowser(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'qk-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', ...extraArgs],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}
