// Gestures on the picture, a second way to play by touch: a sideways swipe moves the piece
// one column for every cell's width the finger travels, a tap cycles the colours, a quick
// swipe down drops. A swipe keeps the direction it first took, so a swipe down never moves
// the piece sideways. Each becomes presses of the keys, a frame apart.
import { constants } from './constants.js';
import { queuePress } from './keys.js';
import { answered } from './pacing.js';

// Travel (CSS pixels) before a touch is a swipe rather than a tap.
const slop = 10;
// A tap is shorter than this; a drop is a swipe down of at least a cell at this speed.
const tapMilliseconds = 300;
const dropSpeed = 0.5;  // CSS pixels per millisecond

export function wireGestures(canvas) {
  let swipe = null;

  const cellWidth = () => constants.cellSize * canvas.getBoundingClientRect().width / constants.pictureWidth;

  canvas.addEventListener('pointerdown', (event) => {
    if (swipe || event.pointerType === 'mouse') return;
    event.preventDefault();
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch {
      // A pointer the browser does not know is followed without capture.
    }
    swipe = { id: event.pointerId, x: event.clientX, y: event.clientY, time: event.timeStamp, axis: null, columns: 0 };
  });

  canvas.addEventListener('pointermove', (event) => {
    if (!swipe || event.pointerId !== swipe.id) return;
    const dx = event.clientX - swipe.x;
    const dy = event.clientY - swipe.y;
    if (swipe.axis === null && Math.hypot(dx, dy) >= slop) swipe.axis = Math.abs(dx) >= Math.abs(dy) ? 'x' : 'y';
    if (swipe.axis !== 'x') return;
    const columns = Math.trunc(dx / cellWidth());
    const presses = [];
    for (; swipe.columns < columns; ++swipe.columns) presses.push(constants.touchCodes.right);
    for (; swipe.columns > columns; --swipe.columns) presses.push(constants.touchCodes.left);
    if (presses.length) answered(() => presses.forEach(queuePress));
  });

  const end = (event, cancelled) => {
    if (!swipe || event.pointerId !== swipe.id) return;
    const dy = event.clientY - swipe.y;
    const time = Math.max(1, event.timeStamp - swipe.time);
    const { axis } = swipe;
    swipe = null;
    if (cancelled) return;
    if (axis === null && time < tapMilliseconds) {
      answered(() => queuePress(constants.touchCodes.cycle));
    } else if (axis === 'y' && dy >= cellWidth() && dy / time >= dropSpeed) {
      answered(() => queuePress(constants.touchCodes.drop));
    }
  };
  canvas.addEventListener('pointerup', (event) => end(event, false));
  canvas.addEventListener('pointercancel', (event) => end(event, true));
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
}
