// Where the picture and the touch controls go: the canvas at the largest whole number of
// device pixels per game pixel that fits beside the controls, so that every game pixel is
// an exact square of device pixels, placed on whole device pixels (255 x 495 CSS pixels,
// scaled by k / devicePixelRatio). The controls go under
// the picture or on both sides of it, whichever lets the picture be larger (under it when
// both do as well in portrait, beside it in landscape). Laid out again whenever the window,
// the device pixel ratio, the menu, the message or the controls change.
import { constants } from './constants.js';
import { touchShown } from './input_mode.js';

// The room the controls take (CSS pixels): a band under the picture, or a column each side.
const underHeight = 128;
const besideWidth = 180;

const element = (id) => document.getElementById(id);
const canvas = element('screen');
const menu = element('menu');
const message = element('message');
const ended = element('ended');
const pads = [element('touch-left'), element('touch-right')];

function place(box, x, y, width, height) {
  box.style.left = `${x}px`;
  box.style.top = `${y}px`;
  if (width !== undefined) box.style.width = `${width}px`;
  if (height !== undefined) box.style.height = `${height}px`;
}

export function layOut() {
  const ratio = window.devicePixelRatio || 1;
  const width = document.documentElement.clientWidth;
  const height = document.documentElement.clientHeight;
  const top = Math.max(menu.getBoundingClientRect().bottom, message.hidden ? 0 : message.getBoundingClientRect().bottom);
  const { pictureWidth, pictureHeight } = constants;
  const scale = (roomWidth, roomHeight) =>
    Math.max(1, Math.floor(Math.min(roomWidth * ratio / pictureWidth, roomHeight * ratio / pictureHeight)));
  const snap = (value) => Math.round(value * ratio) / ratio;

  let arrangement = 'none';
  let scaleNow = scale(width, height - top);
  if (touchShown()) {
    const under = scale(width, height - top - underHeight);
    const beside = scale(width - 2 * besideWidth, height - top);
    arrangement = beside > under || (beside === under && width > height) ? 'beside' : 'under';
    scaleNow = Math.max(under, beside);
  }
  const cssWidth = pictureWidth * scaleNow / ratio;
  const cssHeight = pictureHeight * scaleNow / ratio;
  const x = snap((width - cssWidth) / 2);
  const bottom = arrangement === 'under' ? height - underHeight : height;
  const y = snap(arrangement === 'none' ? top : top + Math.max(0, (bottom - top - cssHeight) / 2));
  // Scaled by a transform rather than by its CSS size: a browser may round a size of a
  // fraction of a CSS pixel, and the picture's blocks would then be uneven.
  canvas.style.width = `${pictureWidth}px`;
  canvas.style.height = `${pictureHeight}px`;
  canvas.style.transform = `translate(${x}px, ${y}px) scale(${scaleNow / ratio})`;
  canvas.hidden = false;
  canvas.dataset.scale = String(scaleNow);
  document.body.dataset.controls = arrangement;

  for (const pad of pads) pad.hidden = arrangement === 'none';
  if (arrangement === 'under') {
    const padTop = Math.max(y + cssHeight, height - underHeight);
    place(pads[0], 0, padTop, width / 2, height - padTop);
    place(pads[1], width / 2, padTop, width / 2, height - padTop);
  } else if (arrangement === 'beside') {
    place(pads[0], 0, top, x, height - top);
    place(pads[1], x + cssWidth, top, width - x - cssWidth, height - top);
  }
  place(ended, x + cssWidth / 2, y + cssHeight * 0.4);
}

// A change of the device pixel ratio (a zoom of the browser, a move to another screen) is
// seen through a media query of the ratio now, asked again after each change.
function watchRatio() {
  const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  query.addEventListener('change', () => {
    layOut();
    watchRatio();
  }, { once: true });
}

export function wireLayout() {
  layOut();
  window.addEventListener('resize', layOut);
  window.addEventListener('orientationchange', layOut);
  new ResizeObserver(() => layOut()).observe(menu);
  new ResizeObserver(() => layOut()).observe(message);
  watchRatio();
}
