// The real game page in a real browser: it loads to the home screen, takes a click on the canvas,
// keeps a save in the browser's storage across a reload, and takes the hosting page's messages.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  click, continueButton, endLevelButton, loadTimeoutMs, newGameButton, openGame, playToFirstLevel, sceneTimeoutMs,
  serveGame, typeTestPanelCodeWord, viewport, waitForLogLine, waitForScene, loadToHome as loadPageToHome,
} from './game-page.js';

const served = serveGame();
const loadToHome = (session) => loadPageToHome(session, served.url);

test('the home screen takes a click on new game and shows the intro', { timeout: 120_000 }, async () => {
  const context = await served.browser.newContext({ viewport, deviceScaleFactor: 1 });
  const session = await openGame(context);
  await loadToHome(session);
  assert.equal(await session.page.locator('#loading').isVisible(), false, 'the loading indicator stays up');
  const canvas = await session.page.evaluate(() => [window.innerWidth, window.innerHeight,
    document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(canvas, [viewport.width, viewport.height, viewport.width, viewport.height], 'the game fills the window');

  await click(session, newGameButton);
  await waitForScene(session, '2 Intro');
  assert.deepEqual(session.problems, []);
  await context.close();
});

test('the page\'s messages reach the game', { timeout: 120_000 }, async () => {
  const context = await served.browser.newContext({ viewport, deviceScaleFactor: 1 });
  const session = await openGame(context);
  await loadToHome(session);
  await waitForLogLine(session, 'ApplicationStart message received');

  await session.page.evaluate(() => window.pixelDetective.soundMute('true'));
  await waitForLogLine(session, 'SoundMute( 0 )');
  await session.page.evaluate(() => window.pixelDetective.soundMute(false));
  await waitForLogLine(session, 'SoundMute( 1 )');
  // Not a boolean: no effect, no line; the messages after it still arrive.
  await session.page.evaluate(() => {
    window.pixelDetective.soundMute('muted; alert(1)');
    window.pixelDetective.contestFormClosed('TRUE');
  });
  await waitForLogLine(session, 'ContestFormClosed( True )');
  assert.equal(session.console.filter((line) => line.includes('SoundMute(')).length, 2);
  assert.deepEqual(session.problems, []);
  await context.close();
});

test('a save written in one session is there after a reload', { timeout: 240_000 }, async () => {
  const context = await served.browser.newContext({ viewport, deviceScaleFactor: 1 });
  const session = await openGame(context);
  await loadToHome(session);
  await waitForLogLine(session, 'Saved state je: False');

  // New game, through the intro by clicks, into the first level; the test panel finishes it,
  // and finishing a level saves the game.
  await playToFirstLevel(session);
  await session.page.waitForTimeout(800);
  await typeTestPanelCodeWord(session);
  const flushesBefore = await session.page.evaluate(() => window.pixelDetective.storage.flushes);
  await click(session, endLevelButton);
  await waitForLogLine(session, 'Heureka!');
  await session.page.waitForFunction((before) => window.pixelDetective.storage.flushes > before, flushesBefore,
    { timeout: sceneTimeoutMs });
  assert.equal(await session.page.evaluate(() => window.pixelDetective.storage.error), '');

  // The next session finds the saved game: home offers to continue, and continuing goes on with
  // the story.
  session.console.length = 0;
  await session.page.reload();
  await waitForScene(session, '1 Home', loadTimeoutMs);
  await session.page.waitForTimeout(800);
  await waitForLogLine(session, 'Saved state je: True');
  await click(session, continueButton);
  await waitForScene(session, '2 LevelSelect');
  assert.deepEqual(session.problems, []);
  await context.close();
});
