// The real game page in a real browser: it loads to the home screen, takes a click on the canvas,
// keeps a save in the browser's storage across a reload, and takes the hosting page's messages.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium } from './browser.js';
import { serveDirectory } from './static-server.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = process.env.PD_WEB_BUILD_DIR ?? path.resolve(here, '../../build/web');
const assetsDir = path.resolve(here, '../../assets');
const gamePage = 'app/pixel-detective.html';
const loadTimeoutMs = 60_000;
const sceneTimeoutMs = 20_000;

// Screen points of the controls, from the scene builders' layout: a 1920 × 1080 reference canvas
// scaled to the screen height, positions relative to the centre, y up.
const viewport = { width: 1280, height: 720 };
const scale = viewport.height / 1080;
const onScreen = ([x, y]) => ({ x: viewport.width / 2 + x * scale, y: viewport.height / 2 - y * scale });
const newGameButton = onScreen([-40, -20]); // home without a saved game (HomeScene.cpp)
const continueButton = onScreen([-40, 100]); // home with a saved game
const endLevelButton = onScreen([200, -260]); // "Hotovo" on the hidden test panel (TestPanel.cpp)

// The first level's tile: the first column of the top row of the regular levels (LevelSelectScenes.cpp).
function firstLevelTile() {
  const levels = JSON.parse(readFileSync(path.join(assetsDir, 'Data/levels.json'), 'utf8'));
  const columns = Math.ceil(levels.filter((level) => !level.bonus).length / 2);
  const stepX = columns > 3 ? 430 : 480;
  const gridY = -60;
  return onScreen([(-(columns - 1) / 2) * stepX, gridY + 205 + 30]);
}

const testPanelCodeWord = JSON.parse(readFileSync(path.join(assetsDir, 'Data/ApplicationConfig.json'), 'utf8'))
  .testPanelCodeWord;

let server;
let browser;

before(async () => {
  assert.ok(existsSync(path.join(buildDir, gamePage)), `${gamePage} missing in ${buildDir}: build the web preset`);
  server = await serveDirectory(buildDir);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/** A page in a fresh browser profile, with its console kept for assertions and diagnosis. */
async function openGame(context) {
  const page = await context.newPage();
  const session = { page, console: [], problems: [] };
  page.on('console', (message) => session.console.push(message.text()));
  page.on('pageerror', (error) => session.problems.push(`page error: ${error.message}`));
  page.on('response', (response) => {
    if (response.status() >= 400) session.problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  return session;
}

function diagnosis(session) {
  return `\npage console:\n${session.console.join('\n')}\n${session.problems.join('\n')}`;
}

async function waitForScene(session, scene, timeout = sceneTimeoutMs) {
  try {
    await session.page.waitForFunction((name) => window.pixelDetective?.scene === name, scene, { timeout });
  } catch (error) {
    const shown = await session.page.evaluate(() => window.pixelDetective?.scene).catch(() => undefined);
    throw new Error(`scene "${scene}" not reached (showing "${shown}"): ${error.message}${diagnosis(session)}`);
  }
}

async function waitForLogLine(session, text, timeout = sceneTimeoutMs) {
  const deadline = Date.now() + timeout;
  while (!session.console.some((line) => line.includes(text))) {
    if (Date.now() > deadline) throw new Error(`no log line with "${text}"${diagnosis(session)}`);
    await session.page.waitForTimeout(50);
  }
}

/** Loads the page and waits until the home screen has been drawn for a moment. */
async function loadToHome(session) {
  await session.page.goto(`${server.url}/${gamePage}`);
  await waitForScene(session, '1 Home', loadTimeoutMs);
  // The cover fades out and the buttons take clicks once the scene is up.
  await session.page.waitForTimeout(800);
}

async function click(session, point) {
  await session.page.mouse.click(point.x, point.y);
}

test('the home screen takes a click on new game and shows the intro', { timeout: 120_000 }, async () => {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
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
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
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
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const session = await openGame(context);
  await loadToHome(session);
  await waitForLogLine(session, 'Saved state je: False');

  // New game, through the intro by clicks, into the first level; the test panel finishes it,
  // and finishing a level saves the game.
  await click(session, newGameButton);
  await waitForScene(session, '2 Intro');
  for (let i = 0; i < 6; ++i) {
    if (await session.page.evaluate(() => window.pixelDetective.scene) !== '2 Intro') break;
    await session.page.waitForTimeout(600);
    await click(session, onScreen([0, 0]));
  }
  await waitForScene(session, '2 LevelSelect');
  await session.page.waitForTimeout(800);
  await click(session, firstLevelTile());
  await waitForScene(session, '3 Coloring');
  await session.page.waitForTimeout(800);
  await session.page.keyboard.type(testPanelCodeWord, { delay: 80 });
  await session.page.waitForTimeout(300);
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
