// The Best games view: the table's top entries, each of which can be watched, and the
// submission of this session (the table enters its best finished game) or of a recording file.
import { constants } from './constants.js';
import { namePlayer, nameProblem } from './core.js';
import { onNameTyped } from './name_dialog.js';
import { serial } from './pacing.js';
import { currentSession, onGameFinished, onSessionChange, recordingBytes, startWatch } from './session.js';
import { page } from './status.js';
import { fetchBest, fetchEntry, sendPending, submit } from './table.js';

const element = (id) => document.getElementById(id);
const dialog = element('best-games');
const rows = element('best-rows');
const status = element('best-status');
const nameInput = element('table-name');
const answerText = element('table-answer');
const submitSession = element('submit-session');
const encoder = new TextEncoder();
const decoder = new TextDecoder();
// For the name rule alone when no session holds a module.
const ruleModule = () => currentSession()?.module;
const unreachable = 'The table of best games cannot be reached.';
let playing = false;
// The name last typed, in the game's dialog or here.
let lastName = '';

export const bestGamesOpen = () => dialog.open;

function cell(row, text) {
  const td = document.createElement('td');
  td.textContent = String(text);  // a name is text: no markup in it ever runs
  row.appendChild(td);
}

async function watch(id) {
  const answer = await fetchEntry(id);
  if (!answer.reached || answer.status !== 200) {
    status.textContent = answer.reached ? answer.body.error : unreachable;
    return;
  }
  dialog.close();
  await startWatch(encoder.encode(answer.body.recording), `entry ${id}`);
}

async function refresh() {
  await sendPending();
  const answer = await fetchBest(10);
  rows.replaceChildren();
  if (!answer.reached || answer.status !== 200) {
    status.textContent = answer.reached ? answer.body.error : unreachable;
    page.tableReached = false;
    return;
  }
  page.tableReached = true;
  const entries = answer.body.entries;
  status.textContent = entries.length === 0 ? 'No game has been entered yet.' : '';
  for (const entry of entries) {
    const row = document.createElement('tr');
    for (const value of [entry.rank, entry.name, entry.score, entry.level, entry.chain, entry.entered.slice(0, 10)]) {
      cell(row, value);
    }
    const td = document.createElement('td');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Watch';
    button.addEventListener('click', () => watch(entry.id));
    td.appendChild(button);
    row.appendChild(td);
    rows.appendChild(row);
  }
}

function say(answer) {
  page.tableAnswer = answer;
  if (!answer.reached) {
    answerText.textContent = answer.kept
      ? `${unreachable} The game is kept and will be sent when it can be.`
      : `${unreachable} This browser does not let the page keep it for later.`;
  } else if (answer.status === 201) {
    answerText.textContent = `Entered at rank ${answer.body.rank}.`;
  } else if (answer.status === 200) {
    answerText.textContent = `This game is in the table already, at rank ${answer.body.rank}.`;
  } else {
    answerText.textContent = `The table refused it: ${answer.body.error}`;
  }
}

// The played session's recording carries the name the page knows for its player, so that its
// games, and their links, keep it whoever passes them on.
function nameSessionPlayer() {
  const session = currentSession();
  if (session === null || session.mode !== 'play' || lastName === '') return Promise.resolve();
  return serial(() => namePlayer(session.module, lastName));
}

// takeText: the recording to send, once the name is known.
async function send(takeText) {
  const name = nameInput.value.trim();
  const module = ruleModule();
  const problem = module ? await serial(() => nameProblem(module, name)) : '';
  if (problem !== '') {
    answerText.textContent = `The name will not do: ${problem}.`;
    return;
  }
  lastName = name;
  await nameSessionPlayer();
  const text = await takeText();
  answerText.textContent = 'Sending…';
  say(await submit(text, name));
  await refresh();
}

function open() {
  nameInput.maxLength = constants.nameLimit;
  nameInput.value = lastName;
  answerText.textContent = '';
  submitSession.disabled = !playing;
  dialog.showModal();
  refresh();
}

export function wireBestGames() {
  element('best-games-button').addEventListener('click', (event) => {
    event.currentTarget.blur();
    open();
  });
  element('best-close').addEventListener('click', () => dialog.close());
  // The dialog's keys are its own: none of them reaches the game.
  for (const type of ['keydown', 'keyup']) dialog.addEventListener(type, (event) => event.stopPropagation());
  onNameTyped((name) => {
    lastName = name;
    nameSessionPlayer();
  });
  // Any played session can be sent (the table answers whether it finished a game); after a
  // finished game the menu's button says there is something to send.
  onSessionChange((session) => {
    playing = session !== null && session.mode === 'play';
    submitSession.disabled = !playing;
    nameSessionPlayer();
    element('best-games-button').classList.remove('news');
  });
  onGameFinished(() => element('best-games-button').classList.add('news'));
  submitSession.addEventListener('click', async () => {
    const session = currentSession();
    if (session === null || session.mode !== 'play') return;
    await send(async () => decoder.decode(await serial(() => recordingBytes())));
  });
  element('submit-file').addEventListener('click', () => element('submit-file-input').click());
  element('submit-file-input').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) await send(() => file.text());
  });
}
