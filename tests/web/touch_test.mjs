// The page on touch screens and with a gamepad: the layout of the picture and the touch
// controls on phones and tablets, the buttons and the gestures against the trace, a touch
// game replayed by the host replay tool, the picture's exact blocks at device pixel ratios
// 1, 2 and 3, and a pad's buttons and stick.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { centre, downloads, fingers, frames, pieceOf, waitLine } from './page_helpers.mjs';
import { readPng } from './png.mjs';
import { field, hostReplay } from './recordings.mjs';

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const touchKeys = ['start', 'left', 'down', 'right', 'abandon', 'cycle', 'drop'];

const column = (line) => pieceOf(line)[0][1];
const row = (line) => pieceOf(line)[0][2];
const colours = (line) => pieceOf(line).map((cell) => cell[0]).join();
// The piece's colours cycled once, either way round.
function cycled(before, after) {
  const [a, b, c] = pieceOf(before).map((cell) => cell[0]);
  return [[c, a, b].join(), [b, c, a].join()].includes(colours(after));
}
// Rows the keys moved the piece down over a stretch of trace lines, its timed falls (where
// the fall counter starts again) left out.
function rowsByKeys(lines) {
  let rows = 0;
  for (let i = 1; i < lines.length; ++i) {
    const timed = Number(field(lines[i], 'fallCounter')) < Number(field(lines[i - 1], 'fallCounter')) ? 1 : 0;
    rows += row(lines[i]) - row(lines[i - 1]) - timed;
  }
  return rows;
}

const traceLength = (page) => page.evaluate(() => window.quorlenixKavo.trace.length);
const traceFrom = (page, from) => page.evaluate((at) => window.quorlenixKavo.trace.slice(at - 1), from);
const lastLine = (page) => page.evaluate(() => window.quorlenixKavo.trace.at(-1));

// Where the picture and the controls are, and whether the page has scrolled or zoomed.
function layoutOf(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { left, top, width, height } = element.getBoundingClientRect();
      return { left, top, width, height };
    };
    const shown = (element) => element.getClientRects().length > 0;
    return {
      ratio: window.devicePixelRatio,
      width: document.documentElement.clientWidth,
      height: window.innerHeight,
      scrollY: window.scrollY,
      zoom: window.visualViewport.scale,
      scrollHeight: document.documentElement.scrollHeight,
      canvas: box(document.getElementById('screen')),
      controls: [...document.querySelectorAll('.touch-pad button, #menu-toggle')].filter(shown)
        .map((element) => ({ name: element.dataset.key ?? element.id, ...box(element) })),
    };
  });
}

function checkLayout(layout, scale, what) {
  const { canvas, ratio } = layout;
  const near = (a, b) => Math.abs(a - b) < 1e-3;
  assert.ok(near(canvas.width, 255 * scale / ratio) && near(canvas.height, 495 * scale / ratio),
    `${what}: the canvas is ${canvas.width} x ${canvas.height}, not ${scale} device pixels a game pixel`);
  assert.ok(near(canvas.left * ratio, Math.round(canvas.left * ratio)) && near(canvas.top * ratio, Math.round(canvas.top * ratio)),
    `${what}: the canvas at ${canvas.left}, ${canvas.top} is not on whole device pixels`);
  const inside = (box) => box.left >= 0 && box.top >= 0 && box.left + box.width <= layout.width + 1e-3 &&
    box.top + box.height <= layout.height + 1e-3;
  assert.ok(inside(canvas), `${what}: the picture leaves the screen`);
  assert.deepEqual(layout.controls.map((control) => control.name).filter((name) => touchKeys.includes(name)).sort(),
    [...touchKeys].sort(), `${what}: controls shown`);
  for (const control of layout.controls) {
    assert.ok(inside(control), `${what}: ${control.name} leaves the screen`);
    assert.ok(control.width >= 44 && control.height >= 44, `${what}: ${control.name} is ${control.width} x ${control.height}`);
    const overlaps = control.left < canvas.left + canvas.width && canvas.left < control.left + control.width &&
      control.top < canvas.top + canvas.height && canvas.top < control.top + control.height;
    assert.ok(!overlaps, `${what}: ${control.name} lies over the picture`);
  }
  assert.ok(layout.scrollHeight <= layout.height, `${what}: the page is taller than the screen`);
  checkStill(layout, what);
}

function checkStill(layout, what) {
  assert.equal(layout.scrollY, 0, `${what}: the page scrolled`);
  assert.equal(layout.zoom, 1, `${what}: the page zoomed`);
}

// Two fingers on the picture spreading apart, and one swiping up across the page.
async function pinchAndSwipe(page, touch) {
  const [x, y] = await centre(page, '#screen');
  await touch.down(1, x - 20, y);
  await touch.down(2, x + 20, y + 10);
  for (let i = 1; i <= 8; ++i) {
    await touch.move(1, x - 20 - 12 * i, y - 12 * i);
    await touch.move(2, x + 20 + 12 * i, y + 10 + 12 * i);
  }
  await touch.up(2);
  await touch.up(1);
  await touch.down(3, x, y + 150);
  for (let i = 1; i <= 8; ++i) await touch.move(3, x, y + 150 - 30 * i);
  await touch.up(3);
  await frames(page, 4);
}

// The screen kept on: a stand-in that writes down what the page asks of it.
function wakeLockStandIn() {
  window.wakeLockLog = [];
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: {
      async request(type) {
        window.wakeLockLog.push(`request ${type}`);
        const sentinel = new EventTarget();
        sentinel.release = async () => {
          window.wakeLockLog.push('release');
          sentinel.dispatchEvent(new Event('release'));
        };
        return sentinel;
      },
    },
  });
}

export function touchTests({ newPage, origin, replay, work }) {
  describe('on a touch screen', () => {
    test('a phone: the buttons and gestures play as the keys do, Abandon needs its long press, and the game replays', { timeout: 120000 }, async () => {
      const page = await newPage(null);
      await page.evaluateOnNewDocument(wakeLockStandIn);
      await page.setViewport(phone);
      await page.goto(`${origin()}/index.html?trace`);
      let line = await waitLine(page, 'f.state === "1"');
      checkLayout(await layoutOf(page), 4, 'a phone');
      const touch = await fingers(page);
      const tapButton = async (key, finger = 1) => {
        const [x, y] = await centre(page, `[data-key="${key}"]`);
        await touch.down(finger, x, y);
        await frames(page);
        await touch.up(finger);
        await frames(page);
      };

      await tapButton('start');
      line = await waitLine(page, 'f.state === "2"');
      assert.deepEqual(await page.evaluate(() => window.wakeLockLog), ['request screen'], 'the screen is kept on in play');
      const checks = [
        ['right', (before, after) => column(after) === column(before) + 1],
        ['left', (before, after) => column(after) === column(before) - 1],
        ['cycle', cycled],
        ['down', (before, after, lines) => rowsByKeys(lines) === 1],
      ];
      for (const [key, check] of checks) {
        const from = await traceLength(page);
        const before = await lastLine(page);
        await tapButton(key);
        const lines = await traceFrom(page, from);
        assert.ok(check(before, lines.at(-1), lines), `${key}: the piece went from ${field(before, 'piece')} to ${field(lines.at(-1), 'piece')}`);
      }

      // A touch that begins and ends between two frames still moves the piece.
      line = await lastLine(page);
      await page.evaluate(async () => {
        const trace = window.quorlenixKavo.trace;
        const seen = trace.length;
        await new Promise(function wait(resolve) {
          if (trace.length > seen) resolve(); else setTimeout(() => wait(resolve), 0);
        });
        const button = document.querySelector('[data-key="right"]');
        const finger = { pointerId: 71, pointerType: 'touch', bubbles: true, cancelable: true };
        button.dispatchEvent(new PointerEvent('pointerdown', finger));
        button.dispatchEvent(new PointerEvent('pointerup', finger));
      });
      await frames(page);
      assert.equal(column(await lastLine(page)), column(line) + 1, 'a touch shorter than a frame');

      // Down held by one finger while another taps Left.
      line = await lastLine(page);
      let from = await traceLength(page);
      const [downX, downY] = await centre(page, '[data-key="down"]');
      // Until the keys have moved the piece down the rows since the trace line given.
      const keyRows = async (since, rows) => {
        while (rowsByKeys(await traceFrom(page, since)) < rows) await frames(page, 4);
      };
      await touch.down(1, downX, downY);
      await keyRows(from, 2);
      const leftAt = await traceLength(page);
      await tapButton('left', 2);
      await keyRows(leftAt, 1);
      await touch.up(1);
      await frames(page);
      let lines = await traceFrom(page, from);
      assert.equal(column(lines.at(-1)), column(line) - 1, 'Left tapped while Down is held');

      // Gestures on the picture: swipes of whole cells (40 CSS pixels here), a tap, a quick
      // swipe down that drifts sideways.
      const cell = 30 * 4 / 3;
      const [x, y] = await centre(page, '#screen');
      const swipe = async (dx, dy, moves = 8) => {
        await touch.down(1, x, y);
        for (let i = 1; i <= moves; ++i) await touch.move(1, x + dx * i / moves, y + dy * i / moves);
        await touch.up(1);
      };
      // A swipe's presses come a frame apart, each followed by a frame with the key up.
      const settle = async () => {
        await frames(page, 12);
        return lastLine(page);
      };
      line = await lastLine(page);
      const leftward = column(line);
      assert.ok(leftward >= 2, `the piece is in column ${leftward}`);
      await swipe(-(leftward + 0.5) * cell, 4);
      line = await settle();
      assert.equal(column(line), 0, `a swipe of ${leftward} cells to the left`);
      await swipe(3.5 * cell, -6);
      line = await settle();
      assert.equal(column(line), 3, 'a swipe of 3 cells to the right');
      await swipe(0, 0, 0);
      const tapped = await settle();
      assert.ok(cycled(line, tapped), 'a tap on the picture cycles');
      from = await traceLength(page);
      await swipe(1.3 * cell, 4 * cell, 4);
      await waitLine(page, 'f.state === "3"');
      lines = await traceFrom(page, from);
      assert.ok(lines.every((one) => field(one, 'state') !== '2' || column(one) === 3), 'the swipe down moved nothing sideways');

      line = await waitLine(page, 'f.state === "2" && f.piece.endsWith(":-3")');
      await tapButton('drop');
      await waitLine(page, 'f.state === "3"');
      await waitLine(page, 'f.state === "2" && f.piece.endsWith(":-3")');

      // Abandon: a short touch does nothing; held, it fills and then abandons.
      await tapButton('abandon');
      await frames(page, 45);
      assert.equal(field(await lastLine(page), 'state'), '2', 'a short touch on Abandon');
      const [abandonX, abandonY] = await centre(page, '[data-key="abandon"]');
      await touch.down(1, abandonX, abandonY);
      await frames(page, 15);
      const filling = await page.$eval('[data-key="abandon"] .fill', (fill) => new DOMMatrix(getComputedStyle(fill).transform).a);
      assert.ok(filling > 0 && filling < 1, `Abandon fills while held: ${filling}`);
      assert.equal(field(await lastLine(page), 'state'), '2');
      line = await waitLine(page, 'f.state === "1"');
      await touch.up(1);
      assert.equal(field(line, 'board'), '0'.repeat(72));
      await frames(page);
      assert.deepEqual(await page.evaluate(() => window.wakeLockLog), ['request screen', 'release'], 'the title gives the screen back');

      // A key hides the controls, a touch brings them back.
      await page.keyboard.press('ArrowLeft');
      await frames(page);
      assert.equal((await layoutOf(page)).controls.filter((control) => touchKeys.includes(control.name)).length, 0, 'a key hides the controls');
      await touch.down(1, x, y);
      await touch.up(1);
      await frames(page);
      checkLayout(await layoutOf(page), 4, 'a phone after a touch');

      // The session saved as a recording replays in the host tool as it went on the page,
      // one of its frames with Down and Left both down.
      const download = await downloads(page, work, async (selector) => {
        await page.tap('#menu-toggle');
        await page.tap(selector);
      });
      const recording = (await download('#save-recording', 'QuorlenixKavo.keys')).toString();
      const trace = await page.evaluate(() => window.quorlenixKavo.trace);
      const replayed = hostReplay(replay, recording);
      assert.deepEqual(trace.slice(0, replayed.trace.length), replayed.trace);
      assert.match(recording, /^(\*\d+ )?(\d+ )*203 208( \d+)*$/m, 'a frame with Left and Down down');

      await pinchAndSwipe(page, touch);
      checkStill(await layoutOf(page), 'a phone after a pinch');
      await page.close();
    });

    const screens = [
      ['a phone in landscape', { ...phone, width: 844, height: 390 }, 2],
      ['a tablet in landscape', { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, 3],
      ['a tablet in portrait', { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, 4],
    ];
    test('phones and tablets: the whole picture and every control on the screen, nothing scrolls or zooms', { timeout: 60000 }, async () => {
      for (const [what, viewport, scale] of screens) {
        const page = await newPage(null);
        await page.setViewport(viewport);
        await page.goto(`${origin()}/index.html?trace`);
        await waitLine(page, 'f.state === "1"');
        checkLayout(await layoutOf(page), scale, what);
        await pinchAndSwipe(page, await fingers(page));
        checkLayout(await layoutOf(page), scale, `${what}, after a pinch`);
        await page.close();
      }
    });

    // Where a pinch starts decides whether it zooms: the controls take it for the game (the
    // picture too, above), the rest of the page still zooms for the players who need it.
    test('a phone: a pinch on a control zooms nothing, one beside the controls zooms the page', { timeout: 60000 }, async () => {
      const places = [
        ['a button', () => centre(page, '[data-key="cycle"]'), false],
        ['the bar beside the Menu button', async () => [phone.width * 0.75, (await centre(page, '#menu-toggle'))[1]], true],
      ];
      let page;
      for (const [where, point, zooms] of places) {
        page = await newPage(null);
        await page.setViewport(phone);
        await page.goto(`${origin()}/index.html?trace`);
        await waitLine(page, 'f.state === "1"');
        const [x, y] = await point();
        const touch = await fingers(page);
        // Both fingers land on the place, then spread apart.
        await touch.down(1, x - 2, y);
        await touch.down(2, x + 2, y);
        for (let i = 1; i <= 8; ++i) {
          await touch.move(1, x - 2 - 15 * i, y - 10 * i);
          await touch.move(2, x + 2 + 15 * i, y + 10 * i);
        }
        await touch.up(2);
        await touch.up(1);
        await frames(page, 4);
        const zoom = await page.evaluate(() => window.visualViewport.scale);
        assert.equal(zoom > 1, zooms, `a pinch on ${where}: zoom ${zoom}`);
        await page.close();
      }
    });

    // An emulated 412-px phone; the table's answers are the test's own.
    test('a 412-px phone: the Best games view breaks no heading, name, number or date inside a word', { timeout: 60000 }, async () => {
      const narrow = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
      const ordinary = ['Tester', 'Kavo', 'A name with spaces', 'Anneliese', 'ÆØÅæøå'];
      const cases = [
        ['ordinary names', ordinary, true],
        ['a name of 20 letters in one word', [...ordinary, 'Quorlenixquorlenixqu'], false],
      ];
      for (const [what, names, fits] of cases) {
        const page = await newPage(null);
        await page.setBypassServiceWorker(true);
        await page.setRequestInterception(true);
        page.on('request', (request) => {
          if (!new URL(request.url()).pathname.startsWith('/api/games')) {
            request.continue();
            return;
          }
          const entries = names.map((name, i) => ({
            id: i + 1, rank: i + 1, name, score: 9876543 - 1111 * i, level: 12, chain: 4, entered: '2027-01-03T10:00:00.000Z',
          }));
          request.respond({ status: 200, contentType: 'application/json', body: JSON.stringify({ entries }) });
        });
        await page.setViewport(narrow);
        await page.goto(`${origin()}/index.html?trace`);
        await waitLine(page, 'f.state === "1"');
        await page.$eval('#best-games-button', (button) => button.click());
        await page.waitForFunction((count) => document.querySelectorAll('#best-rows tr').length === count, {}, names.length);
        const seen = await page.evaluate(() => {
          // A word broken over lines has pieces on more than one line.
          const broken = [];
          for (const cell of document.querySelectorAll('#best-games th, #best-games td')) {
            const text = cell.firstChild;
            if (text?.nodeType !== Node.TEXT_NODE) continue;
            for (const word of text.data.matchAll(/\S+/g)) {
              const range = document.createRange();
              range.setStart(text, word.index);
              range.setEnd(text, word.index + word[0].length);
              if (new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size > 1) broken.push(word[0]);
            }
          }
          const frame = document.querySelector('#best-games table').parentElement;
          const dialog = document.getElementById('best-games').getBoundingClientRect();
          return {
            broken, scrolls: frame.scrollWidth > frame.clientWidth, overflow: getComputedStyle(frame).overflowX,
            onScreen: dialog.left >= 0 && dialog.right <= window.innerWidth,
          };
        });
        assert.deepEqual(seen.broken, [], `${what}: words broken over lines`);
        assert.ok(seen.onScreen, `${what}: the view runs off the screen`);
        // What does not fit scrolls sideways in the table's frame: nothing is cut off.
        assert.equal(seen.scrolls, !fits, `${what}: the table ${fits ? 'does not fit' : 'fits'} the screen`);
        if (!fits) assert.equal(seen.overflow, 'auto', `${what}: the table's frame does not scroll`);
        await page.close();
      }
    });
  });

  const ratios = [
    ['a desktop at ratio 1', { width: 1280, height: 1100, deviceScaleFactor: 1 }, 2],
    ['a desktop at ratio 2', { width: 1280, height: 900, deviceScaleFactor: 2 }, 3],
    ['a phone at ratio 3', phone, 4],
  ];
  test('at device pixel ratios 1, 2 and 3 every game pixel is an exact block of device pixels', { timeout: 60000 }, async () => {
    for (const [what, viewport, scale] of ratios) {
      const page = await newPage(null);
      await page.setViewport(viewport);
      await page.goto(`${origin()}/index.html?watch=games/level_up.keys&fast`);
      await page.waitForFunction(() => window.quorlenixKavo.ended);
      // The panel that says the recording has ended lies over the picture.
      const picture = await page.evaluate(async () => {
        document.getElementById('ended').hidden = true;
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const screen = document.getElementById('screen');
        const { left, top } = screen.getBoundingClientRect();
        const data = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
        let text = '';
        for (const byte of data) text += String.fromCharCode(byte);
        return { left, top, scale: Number(screen.dataset.scale), pixels: btoa(text) };
      });
      assert.equal(picture.scale, scale, what);
      const pixels = Buffer.from(picture.pixels, 'base64');
      const shot = readPng(Buffer.from(await page.screenshot({ type: 'png' })));
      const ratio = viewport.deviceScaleFactor;
      const x0 = Math.round(picture.left * ratio);
      const y0 = Math.round(picture.top * ratio);
      let differing = 0;
      for (let y = 0; y < 495 * scale; ++y) {
        for (let x = 0; x < 255 * scale; ++x) {
          const game = (Math.floor(y / scale) * 255 + Math.floor(x / scale)) * 4;
          const device = ((y0 + y) * shot.width + x0 + x) * 4;
          if (pixels[game] !== shot.rgba[device] || pixels[game + 1] !== shot.rgba[device + 1] ||
              pixels[game + 2] !== shot.rgba[device + 2]) ++differing;
        }
      }
      assert.equal(differing, 0, `${what}: ${differing} device pixels differ from their game pixel`);
      await page.close();
    }
  });

  test('a gamepad: every mapped button and the stick act, its dead zone holds, a pad that goes changes nothing else', { timeout: 60000 }, async () => {
    const page = await newPage(null);
    // The Gamepad API cannot be driven headless: this stand-in for navigator.getGamepads is
    // the page's one pad, plugged in and out by the test.
    await page.evaluateOnNewDocument(() => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      window.testPad = { id: 'stand-in', index: 0, connected: true, mapping: 'standard', timestamp: 0, buttons, axes: [0, 0, 0, 0] };
      window.testPadPlugged = false;
      Object.defineProperty(navigator, 'getGamepads', {
        configurable: true,
        value: () => [window.testPadPlugged ? window.testPad : null, null, null, null],
      });
    });
    await page.setViewport(phone);
    await page.goto(`${origin()}/index.html?trace`);
    await waitLine(page, 'f.state === "1"');
    const plug = (plugged) => page.evaluate((on) => {
      window.testPadPlugged = on;
      window.dispatchEvent(new Event(on ? 'gamepadconnected' : 'gamepaddisconnected'));
    }, plugged);
    const set = (button, x, y) => page.evaluate((b, ax, ay) => {
      window.testPad.buttons.forEach((one, i) => { one.pressed = i === b; one.value = i === b ? 1 : 0; });
      window.testPad.axes = [ax, ay, 0, 0];
    }, button, x, y);
    const use = async ({ button = -1, x = 0, y = 0 }) => {
      await set(button, x, y);
      await frames(page);
      await set(-1, 0, 0);
      await frames(page);
    };
    const controlsShown = async () => (await layoutOf(page)).controls.some((control) => control.name === 'left');

    assert.ok(await controlsShown());
    await plug(true);
    await frames(page, 10);
    await use({ button: 9 });
    let line = await waitLine(page, 'f.state === "2"');
    assert.ok(!(await controlsShown()), 'using the pad hides the touch controls');
    const cases = [
      ['d-pad left', { button: 14 }, (before, after) => column(after) === column(before) - 1],
      ['d-pad right', { button: 15 }, (before, after) => column(after) === column(before) + 1],
      ['d-pad down', { button: 13 }, (before, after, lines) => rowsByKeys(lines) === 1],
      ['d-pad up', { button: 12 }, cycled],
      ['A', { button: 0 }, cycled],
      ['the stick to the left', { x: -1 }, (before, after) => column(after) === column(before) - 1],
      ['the stick to the right', { x: 0.9, y: 0.2 }, (before, after) => column(after) === column(before) + 1],
      ['the stick down', { y: 1 }, (before, after, lines) => rowsByKeys(lines) === 1],
      ['the stick within its dead zone', { x: -0.3, y: 0.3 }, (before, after, lines) => column(after) === column(before) && rowsByKeys(lines) === 0],
    ];
    for (const [what, input, check] of cases) {
      const from = await traceLength(page);
      const before = await lastLine(page);
      await use(input);
      await frames(page, 2);
      const lines = await traceFrom(page, from);
      assert.ok(check(before, lines.at(-1), lines), `${what}: the piece went from ${field(before, 'piece')} to ${field(lines.at(-1), 'piece')}`);
    }

    // Unplugged in play, the game goes on as before, frame after frame.
    const from = await traceLength(page);
    line = await lastLine(page);
    await plug(false);
    await frames(page, 40);
    let lines = await traceFrom(page, from);
    assert.ok(lines.every((one) => field(one, 'state') === '2' && column(one) === column(line)), 'the pad removed changes nothing');
    assert.equal(rowsByKeys(lines), 0);
    await plug(true);
    for (const button of [1, 2]) {
      await use({ button });
      await waitLine(page, 'f.state === "3"');
      await waitLine(page, 'f.state === "2" && f.piece.endsWith(":-3")');
    }
    await use({ button: 8 });
    line = await waitLine(page, 'f.state === "1"');
    assert.equal(field(line, 'board'), '0'.repeat(72));
    await page.close();
  });
}
