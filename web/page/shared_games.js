// Games as links on the page: the address's #watch=LINK watched at the start and whenever a
// new one is pasted; the last finished game and the best game shared; the best game watched.
import { afterPlayFrames, storedBestGame } from './best_game_store.js';
import { lastGame, linkAddress, makeLink, readLink } from './link.js';
import { serial } from './pacing.js';
import { onPlayFrames, recordingBytes, startWatch } from './session.js';
import { shareAddress } from './share.js';
import { fail, say } from './status.js';

const linkInAddress = () => (location.hash.startsWith('#watch=') ? location.hash : null);

// A link that is not valid is a message, and the session in progress goes on.
export async function watchLink(text, name) {
  const { recording, error } = await readLink(text);
  if (error) {
    fail(error);
    return false;
  }
  return startWatch(recording, name);
}

// The address's link watched; false when it has none or it cannot be watched.
export function watchAddressLink() {
  const link = linkInAddress();
  return link ? watchLink(link, 'the link') : Promise.resolve(false);
}

export async function shareLastGame() {
  const session = await serial(() => recordingBytes());
  const game = await lastGame(session);
  if (!game) {
    say('No game of this session has ended yet: there is nothing to share.');
    return;
  }
  await shareAddress(linkAddress(await makeLink(game)), 'Quorlenix Kavo: a game');
}

export async function shareBestGame() {
  const link = storedBestGame();
  if (!link) {
    say('No best game is kept yet: the game that sets the next record will be.');
    return;
  }
  await shareAddress(linkAddress(link), 'Quorlenix Kavo: the best game');
}

export async function watchBestGame() {
  const link = storedBestGame();
  if (!link) {
    say('No best game is kept yet: the game that sets the next record will be.');
    return;
  }
  await watchLink(link, 'the best game');
}

export function wireLinks() {
  onPlayFrames(afterPlayFrames);
  window.addEventListener('hashchange', () => {
    watchAddressLink();
  });
}
