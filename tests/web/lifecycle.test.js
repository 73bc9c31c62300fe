// The game page's life in a browser: sound that loops and pauses with the page, one tab at a time,
// failures of its own shown in Czech with a retry while the host's are left alone, a cut data
// file caught before start, a lost drawing context recovered, a browser without WebGL told so
// rather than kept loading, and offline play after one visit.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  buildDir, click, gamePage, installLevelMeter, loadTimeoutMs, loadToHome, newGameButton, openGame, passPlayCover,
  peakOver, playToFirstLevel, serveGame, setPageHidden, viewport, waitForLogLine, waitForScene,
} from './game-page.js';
import { serveDirectory } from './static-server.js';

const musicSeconds = 8.1; // Audio/Sounds/tutorial_music, looped on the first board

const served = serveGame();

const frames = (page) => page.evaluate(() => window.pixelDetective.frames);
const shownCover = (page) => page.evaluate(() => document.querySelector('.cover.shown')?.id ?? null);

test('the looped board music still sounds after three lengths; a hidden page holds sound and clock until shown',
  { timeout: 180_000 }, async () => {
    const context = await served.browser.newContext({ viewport });
    const session = await openGame(context);
    const { page } = session;
    await loadToHome(session, served.url);
    await installLevelMeter(page);
    await playToFirstLevel(session);
    // The music starts with the tutorial, 3 s into the board; the level's narration sounds over it
    // for its first 23 s, so the music is heard alone from then on.
    await page.waitForTimeout((3 + 3 * musicSeconds + 1) * 1000);
    const looping = await peakOver(page, 1500);
    assert.ok(looping.blocks > 0, 'the sound output runs');
    assert.ok(looping.peak > 0.01, `the music is silent after three lengths (peak ${looping.peak})`);

    await setPageHidden(page, true);
    await page.waitForTimeout(300);
    const framesHidden = await frames(page);
    const hidden = await peakOver(page, 1500);
    assert.equal(await frames(page), framesHidden, 'the game clock stands still while hidden');
    assert.ok(hidden.blocks > 0);
    assert.equal(hidden.peak, 0, 'silence while hidden');

    await setPageHidden(page, false);
    const back = await peakOver(page, 1500);
    assert.ok(await frames(page) > framesHidden + 10, 'the game runs again');
    assert.ok(back.peak > 0.01, 'the music is back');
    assert.deepEqual(session.problems, []);
    await context.close();
  });

test('tap to play: under the autoplay rule the jingle is heard on the first visit', { timeout: 120_000 }, async () => {
  const context = await served.browser.newContext({ viewport });
  const session = await openGame(context);
  const { page } = session;
  // Watched through the console only: a script run from the test counts as a user's gesture.
  await page.goto(served.url);
  await waitForLogLine(session, 'waiting for one', loadTimeoutMs);
  assert.ok(!session.console.some((line) => line.includes('ApplicationStart')), 'the jingle waits for the tap');
  await installLevelMeter(page);
  await page.locator('#play-button').click();
  const jingle = await peakOver(page, 1500);
  assert.ok(jingle.peak > 0.01, `the jingle is silent (peak ${jingle.peak})`);
  await waitForScene(session, '1 Home', loadTimeoutMs);
  await context.close();
});

test('a script error of the host page leaves the game running and clickable', { timeout: 120_000 }, async () => {
  const context = await served.browser.newContext({ viewport });
  const session = await openGame(context);
  const { page } = session;
  await loadToHome(session, served.url);
  await page.addScriptTag({ content: 'setTimeout(function () { undefinedHostFunction(); }, 0);' });
  await page.waitForTimeout(500);
  assert.equal(session.problems.length, 1, 'the host error happened');
  session.problems.length = 0;
  assert.equal(await shownCover(page), null, 'no failure screen over the game');
  await click(session, newGameButton);
  await waitForScene(session, '2 Intro');
  await context.close();
});

test('a second tab offers to take over; taking over stops the first', { timeout: 180_000 }, async () => {
  const context = await served.browser.newContext({ viewport });
  const first = await openGame(context);
  await loadToHome(first, served.url);
  const second = await openGame(context);
  await second.page.goto(served.url);
  await second.page.locator('#take-over').waitFor({ state: 'visible', timeout: loadTimeoutMs });
  assert.equal(await second.page.evaluate(() => window.pixelDetective.scene), '', 'the second tab does not start');
  assert.equal(await first.page.evaluate(() => window.pixelDetective.paused), false);

  await second.page.locator('#take-over').click();
  await passPlayCover(second);
  await waitForScene(second, '1 Home', loadTimeoutMs);
  await first.page.locator('#take-over').waitFor({ state: 'visible' });
  const stopped = await frames(first.page);
  await first.page.waitForTimeout(500);
  assert.equal(await frames(first.page), stopped, 'the first tab stands still');
  assert.equal(await first.page.evaluate(() => window.pixelDetective.paused), true);
  await context.close();
});

test('a cut data file is caught before start; the retry loads the whole game', { timeout: 180_000 }, async () => {
  const context = await served.browser.newContext({ viewport });
  const session = await openGame(context);
  const { page } = session;
  await page.route(/\.data$/, async (route) => {
    const whole = await route.fetch();
    const body = (await whole.body()).subarray(0, 500_000);
    await route.fulfill({ status: 200, body, headers: { 'Content-Type': 'application/octet-stream' } });
  });
  await page.goto(served.url);
  await page.locator('#retry').waitFor({ state: 'visible', timeout: loadTimeoutMs });
  assert.match(await page.locator('#failure-text').textContent(), /nepodařilo načíst/);
  assert.equal(await page.evaluate(() => window.pixelDetective.scene), '', 'the game never started');

  await page.unroute(/\.data$/);
  await page.locator('#retry').click();
  await passPlayCover(session);
  await waitForScene(session, '1 Home', loadTimeoutMs);
  await context.close();
});

test('a lost drawing context brings the game back once restored', { timeout: 180_000 }, async () => {
  const context = await served.browser.newContext({ viewport });
  const session = await openGame(context);
  const { page } = session;
  await loadToHome(session, served.url);
  await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    window.pdLoseContext = gl.getExtension('WEBGL_lose_context');
    window.pdLoseContext.loseContext();
  });
  await page.waitForFunction(() => document.getElementById('failure').classList.contains('shown'));
  await Promise.all([page.waitForEvent('load'), page.evaluate(() => window.pdLoseContext.restoreContext())]);
  await passPlayCover(session);
  await waitForScene(session, '1 Home', loadTimeoutMs);
  await context.close();
});

test('without WebGL the page says the game cannot be drawn here, offers no pointless retry and stays on it',
  { timeout: 120_000 }, async () => {
    const context = await served.browser.newContext({ viewport });
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/i.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    });
    const session = await openGame(context);
    const { page } = session;
    await page.goto(served.url);
    await page.waitForFunction(() => document.getElementById('failure').classList.contains('shown'), null,
      { timeout: loadTimeoutMs });
    assert.match(await page.locator('#failure-text').textContent(), /neumí hru vykreslit/);
    assert.equal(await page.locator('#retry').isVisible(), false);
    // Past the page's wait for the sound to open: nothing later covers the failure or starts the game.
    await page.waitForTimeout(3500);
    assert.equal(await shownCover(page), 'failure');
    assert.equal(await page.evaluate(() => window.pixelDetective.scene), '', 'the game never started');
    await context.close();
  });

test('after one online visit the game plays offline from its own copy', { timeout: 180_000 }, async () => {
  const own = await serveDirectory(buildDir);
  const url = `${own.url}/${gamePage}`;
  const context = await served.browser.newContext({ viewport });
  const session = await openGame(context);
  const { page } = session;
  await loadToHome(session, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || caches.keys().then((k) => k.length > 0));
  await page.waitForFunction(async () => (await caches.keys()).some((name) => name.startsWith('pixel-detective-')));
  await own.close();

  session.problems.length = 0;
  await page.reload();
  await passPlayCover(session);
  await waitForScene(session, '1 Home', loadTimeoutMs);
  await click(session, newGameButton);
  await waitForScene(session, '2 Intro');
  await context.close();
});
