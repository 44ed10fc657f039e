// Key input and recordings as lists of frames, for the browser tests: plain key input made
// into a recording that answers its name dialog, and recordings cut after a frame.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const formatLine = '# quorlenix-kavo recording 1';
const emptyBest = `# best level=0 score=0 chain=0 name=${'0'.repeat(48)}`;

// Lines of frames: { frames, body } for a frame line ("*N" runs included), { text } else.
function parse(text) {
  const lines = text.replace(/\r/g, '').replace(/\n$/, '').split('\n');
  return lines.map((line) => {
    if (line.startsWith('#')) return { text: line };
    const run = /^\*(\d+)(?: (.*))?$/.exec(line);
    if (run) return { frames: Number(run[1]), body: run[2] ?? '' };
    return { frames: 1, body: line };
  });
}

function frameLine(frames, body) {
  if (frames === 1) return body;
  return body === '' ? `*${frames}` : `*${frames} ${body}`;
}

function unparse(items) {
  return `${items.map((item) => item.text ?? frameLine(item.frames, item.body)).join('\n')}\n`;
}

// Splits the run holding frame `frame` so that a line can follow exactly that frame;
// returns the index of the item ending with that frame.
function splitAfter(items, frame) {
  let seen = 0;
  for (let i = 0; i < items.length; ++i) {
    const item = items[i];
    if (item.frames === undefined) continue;
    if (seen + item.frames >= frame) {
      const before = frame - seen;
      const after = item.frames - before;
      items.splice(i, 1, { frames: before, body: item.body }, ...(after > 0 ? [{ frames: after, body: item.body }] : []));
      return i;
    }
    seen += item.frames;
  }
  throw new Error(`the input has no frame ${frame}`);
}

// Plain key input as a recording that starts from an empty record; each dialog is answered
// in the frame given.
export function makeRecording(plain, dialogs) {
  // Comments that mean something in a recording mean nothing in plain key input.
  const items = parse(plain).map((item) =>
    (/^# (start|dialog)/.test(item.text ?? '') ? { text: `# (key input) ${item.text.slice(2)}` } : item));
  for (const { frame, answer } of [...dialogs].sort((a, b) => b.frame - a.frame)) {
    const at = splitAfter(items, frame);
    items.splice(at + 1, 0, { text: `# dialog ${answer}` });
  }
  return `${formatLine}\n${emptyBest}\n${unparse(items)}`;
}

// The recording up to and with frame `frame` (with that frame's dialog answer, if any).
export function cutAfter(recording, frame) {
  const items = parse(recording);
  let at = splitAfter(items, frame) + 1;
  while (at < items.length && items[at].text?.startsWith('# dialog')) ++at;
  return unparse(items.slice(0, at));
}

export const traceFields = ['frame', 'state', 'level', 'score', 'maxChain', 'chain', 'clearPhase', 'dropPhase',
  'dropTargetRow', 'dropOffsetY', 'fallInterval', 'levelTimer', 'fallCounter', 'clearTick', 'board', 'piece',
  'next', 'clearSet', 'record'];

export function field(line, name) {
  return line.split(' ')[traceFields.indexOf(name)];
}

// The host replay tool on an input, in an empty folder: its trace lines and the record
// file it leaves (null when none).
export function hostReplay(replay, input, args = []) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'qk-replay-'));
  try {
    const inputPath = path.join(folder, 'input.keys');
    fs.writeFileSync(inputPath, input);
    const out = execFileSync(replay, [...args, inputPath], { cwd: folder, maxBuffer: 1 << 28 }).toString();
    const recordPath = path.join(folder, 'QuorlenixKavo.Dat');
    const record = fs.existsSync(recordPath) ? fs.readFileSync(recordPath) : null;
    return { trace: out.replace(/\n$/, '').split('\n'), record };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Frames whose step shows the name dialog: the game was over, with a score above the record.
export function dialogFrames(trace) {
  const frames = [];
  for (let i = 1; i < trace.length; ++i) {
    const before = trace[i - 1];
    const bestScore = Number(field(before, 'record').split(':')[1]);
    if (field(before, 'state') === '5' && Number(field(before, 'score')) > bestScore) frames.push(i + 1);
  }
  return frames;
}
