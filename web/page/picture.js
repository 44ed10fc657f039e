// The canvas: the game's picture, drawn in the next animation frame after a frame changed
// it, and only when nothing else is in the module; a pressed key's picture at once, within
// the module's task, so that the browser's next frame shows it.
import { constants } from './constants.js';
import { render } from './core.js';
import { idle, serial } from './pacing.js';

const canvas = document.getElementById('screen');
let context = null;
let image = null;
let source = null;
let painted = null;  // the module whose picture the canvas shows
let pending = false;

// Kept in memory rather than on the graphics card: a picture that changes a few times a
// second costs the browser less that way. Null when the browser offers no canvas.
export function openCanvas() {
  context = canvas.getContext ? canvas.getContext('2d', { willReadFrequently: true }) : null;
  return context !== null;
}

function paint() {
  const module = source;
  if (!image) {
    canvas.width = constants.pictureWidth;
    canvas.height = constants.pictureHeight;
    image = context.createImageData(constants.pictureWidth, constants.pictureHeight);
  }
  const rendered = render(module, image.data.length);
  // Only the rows that changed are put, unless the picture is another session's.
  const whole = module !== painted;
  painted = module;
  const top = whole ? 0 : rendered.top;
  const rows = whole ? constants.pictureHeight : rendered.rows;
  if (rows === 0) return;
  const rowBytes = 4 * constants.pictureWidth;
  image.data.set(rendered.pixels.subarray(top * rowBytes, (top + rows) * rowBytes), top * rowBytes);
  context.putImageData(image, 0, 0, 0, top, constants.pictureWidth, rows);
}

function draw() {
  pending = false;
  if (idle()) paint(); else serial(paint);
}

export function requestDraw(module, now = false) {
  source = module;
  if (now) {
    paint();
    return;
  }
  if (pending) return;
  pending = true;
  requestAnimationFrame(draw);
}
