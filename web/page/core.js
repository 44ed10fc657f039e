// The session's core in the module: it runs the frames due at a time, each reading the two
// arrays of keys, and names the time it is next due (with nothing held down, the first
// frame whose picture changes). A frame may wait, so the frames run through ccall's async
// calls.
export function createCore(module, tracing) {
  module._qk_set_tracing(tracing ? 1 : 0);
  const keys = (at) => module.HEAPU8.subarray(at, at + 256);
  return {
    down: keys(module._qk_keys_down()),
    tapped: keys(module._qk_keys_tapped()),
    advance: (now) => module.ccall('qk_advance', 'number', ['number'], [now], { async: true }),
    answer: (now) => module.ccall('qk_answer', 'number', ['number'], [now], { async: true }),
    runFrames: (count) => module.ccall('qk_run_frames', 'number', ['number'], [count], { async: true }),
    nextWake: () => module._qk_next_wake(),
    resume: (now) => module._qk_resume(now),
    takeTrace: () => module.UTF8ToString(module._qk_take_trace()),
  };
}
