// The canvas: the game's picture, drawn in the next animation frame after a frame changed
// it, and only when nothing else is in the module.
import { constants } from './constants.js';
import { idle, serial } from './pacing.js';

const canvas = document.getElementById('screen');
let context = null;
let image = null;
let source = null;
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
  const at = module._qk_render();
  image.data.set(module.HEAPU8.subarray(at, at + image.data.length));
  context.putImageData(image, 0, 0);
}

function draw() {
  pending = false;
  if (idle()) paint(); else serial(paint);
}

export function requestDraw(module) {
  source = module;
  if (pending) return;
  pending = true;
  requestAnimationFrame(draw);
}
