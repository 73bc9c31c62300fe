// Driving the real game page in a browser: the served build, sessions that keep the page's console,
// waits for scenes and log lines, and the screen points of the game's controls.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium } from './browser.js';
import { serveDirectory } from './static-server.js';

const here = path.dirname(fileURLToPath(import.meta.url));
export const buildDir = process.env.PD_WEB_BUILD_DIR ?? path.resolve(here, '../../build/web');
export const assetsDir = path.resolve(here, '../../assets');
export const gamePage = 'app/pixel-detective.html';
export const smokePage = 'web/pd-web-smoke.html'; // the engine's own page: drawing, text, HTTP
export const loadTimeoutMs = 60_000;
export const sceneTimeoutMs = 20_000;

export function gameBuilt() {
  return existsSync(path.join(buildDir, gamePage));
}

/**
 * The suite's web build served on 127.0.0.1 and one headless Chromium, started before its tests
 * and ended after them. The fields are there once the tests run: server (its url and close), browser,
 * and url, the address of `page` (the game page unless named). The build is served as static files
 * (`rewrite` changes some as they are served, see serveDirectory) unless `serve` starts another
 * server for it, such as the local gateway.
 */
export function serveGame({ page = gamePage, rewrite, serve = () => serveDirectory(buildDir, { rewrite }) } = {}) {
  const served = {};
  before(async () => {
    assert.ok(existsSync(path.join(buildDir, page)), `${page} missing in ${buildDir}: build the web preset`);
    served.server = await serve();
    served.url = `${served.server.url}/${page}`;
    served.browser = await launchChromium();
  });
  after(async () => {
    await served.browser?.close();
    await served.server?.close();
  });
  return served;
}

// Screen points of the controls, from the scene builders' layout: a 1920 × 1080 reference canvas
// scaled to the screen height, positions relative to the centre, y up.
export const viewport = { width: 1280, height: 720 };
const scale = viewport.height / 1080;
export const onScreen = ([x, y]) => ({ x: viewport.width / 2 + x * scale, y: viewport.height / 2 - y * scale });
export const newGameButton = onScreen([-40, -20]); // home without a saved game (HomeScene.cpp)
export const continueButton = onScreen([-40, 100]); // home with a saved game
export const endLevelButton = onScreen([200, -260]); // "Hotovo" on the hidden test panel (TestPanel.cpp)

// The first level's tile: the first column of the top row of the regular levels (LevelSelectScenes.cpp).
export function firstLevelTile() {
  const levels = JSON.parse(readFileSync(path.join(assetsDir, 'Data/levels.json'), 'utf8'));
  const columns = Math.ceil(levels.filter((level) => !level.bonus).length / 2);
  const stepX = columns > 3 ? 430 : 480;
  const gridY = -60;
  return onScreen([(-(columns - 1) / 2) * stepX, gridY + 205 + 30]);
}

export const testPanelCodeWord = JSON.parse(readFileSync(path.join(assetsDir, 'Data/ApplicationConfig.json'), 'utf8'))
  .testPanelCodeWord;

/**
 * A console message as the reader sees it: the game styles its colour marks with "%c" and one CSS
 * argument each (CSS without blanks), which text() would show raw.
 */
export function consoleLine(message) {
  const text = message.text();
  const styles = (text.match(/%c/g) ?? []).length;
  const words = text.split(' ');
  return words.slice(0, words.length - styles).join(' ').replaceAll('%c', '').replaceAll('%%', '%');
}

/** A page in the given browser context, with its console kept for assertions and diagnosis. */
export async function openGame(context) {
  const page = await context.newPage();
  const session = { page, console: [], problems: [] };
  page.on('console', (message) => session.console.push(consoleLine(message)));
  page.on('pageerror', (error) => session.problems.push(`page error: ${error.message}`));
  page.on('response', (response) => {
    if (response.status() >= 400) session.problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  return session;
}

export function diagnosis(session) {
  return `\npage console:\n${session.console.join('\n')}\n${session.problems.join('\n')}`;
}

/** Where the game runs: the page itself, or the host page's frame of it (session.frame). */
const gameView = (session) => session.frame ?? session.page;

export const sceneNow = (session) => gameView(session).evaluate(() => window.pixelDetective?.scene);

export async function waitForScene(session, scene, timeout = sceneTimeoutMs) {
  try {
    await gameView(session).waitForFunction((name) => window.pixelDetective?.scene === name, scene, { timeout });
  } catch (error) {
    const shown = await sceneNow(session).catch(() => undefined);
    throw new Error(`scene "${scene}" not reached (showing "${shown}"): ${error.message}${diagnosis(session)}`);
  }
}

export async function waitForLogLine(session, text, timeout = sceneTimeoutMs) {
  const deadline = Date.now() + timeout;
  while (!session.console.some((line) => line.includes(text))) {
    if (Date.now() > deadline) throw new Error(`no log line with "${text}"${diagnosis(session)}`);
    await session.page.waitForTimeout(50);
  }
}

/** Taps the "play" cover when the browser holds sound until a tap (headless Chromium does). */
export async function passPlayCover(session, frame = session.page) {
  await frame.waitForFunction(() => document.getElementById('play')?.classList.contains('shown') ||
    document.getElementById('failure')?.classList.contains('shown') || /^[1-9]/.test(window.pixelDetective?.scene ?? ''),
  undefined, { timeout: loadTimeoutMs });
  if (await frame.locator('#play').isVisible()) await frame.locator('#play-button').click();
}

/** Loads the page and waits until the home screen has been drawn for a moment. */
export async function loadToHome(session, url) {
  await session.page.goto(url);
  await passPlayCover(session);
  await waitForScene(session, '1 Home', loadTimeoutMs);
  // The cover fades out and the buttons take clicks once the scene is up.
  await session.page.waitForTimeout(800);
}

/** A click at a game point; a game in a frame is offset by the frame's top (session.top). */
export async function click(session, point) {
  await session.page.mouse.click(point.x, point.y + (session.top ?? 0));
}

/**
 * The game's own check of its layout on the screen as it is now (window.pixelDetective.checkLayout):
 * the screen in device pixels, the density it takes, the controls a tap can reach with their
 * rectangles (device pixels from the bottom-left) and the rules they break. `what` is 'board' while
 * the board is framed whole.
 */
export function checkLayout(session, what = '') {
  return gameView(session).evaluate((argument) => window.pixelDetective.checkLayout(argument), what);
}

/** Taps a control by its name, where the game's layout report puts it on this screen. */
export async function tapControl(session, name) {
  const report = await checkLayout(session);
  const control = report.controls.find((c) => c.name === name);
  if (!control) throw new Error(`no control ${name} on the screen: ${report.controls.map((c) => c.name).join(', ')}`);
  const ratio = await gameView(session).evaluate(() => window.devicePixelRatio);
  const [x, y, width, height] = control.rect;
  await click(session, { x: (x + width / 2) / ratio, y: (report.screen[1] - y - height / 2) / ratio });
}

/** Measures what the game's sound output carries: the loudest sample since the last reset. */
export async function installLevelMeter(page) {
  await page.waitForFunction(() => window.Module?.SDL2?.audio?.scriptProcessorNode, undefined, { timeout: loadTimeoutMs });
  await page.evaluate(() => {
    const node = window.Module.SDL2.audio.scriptProcessorNode;
    const produce = node.onaudioprocess;
    window.pdLevel = { peak: 0, blocks: 0 };
    node.onaudioprocess = (event) => {
      produce(event);
      const samples = event.outputBuffer.getChannelData(0);
      let peak = 0;
      for (let i = 0; i < samples.length; ++i) peak = Math.max(peak, Math.abs(samples[i]));
      window.pdLevel.peak = Math.max(window.pdLevel.peak, peak);
      window.pdLevel.blocks += 1;
    };
  });
}

/** The loudest sample over the next `ms` milliseconds of the page's sound. */
export async function peakOver(page, ms) {
  await page.evaluate(() => { window.pdLevel.peak = 0; window.pdLevel.blocks = 0; });
  await page.waitForTimeout(ms);
  return page.evaluate(() => ({ ...window.pdLevel }));
}

/** Makes the page believe it was hidden (another tab in front) or shown again. */
export async function setPageHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

/** From home (a new game through the intro, or continuing) to the first level's board. */
export async function playToFirstLevel(session, { continuing = false } = {}) {
  if (continuing) {
    await click(session, continueButton);
  } else {
    await click(session, newGameButton);
    await waitForScene(session, '2 Intro');
    for (let i = 0; i < 6; ++i) {
      if (await sceneNow(session) !== '2 Intro') break;
      await session.page.waitForTimeout(600);
      await click(session, onScreen([0, 0]));
    }
  }
  await waitForScene(session, '2 LevelSelect');
  await session.page.waitForTimeout(800);
  await click(session, firstLevelTile());
  await waitForScene(session, '3 Coloring');
}

/** Types the hidden test panel's code word; the panel opens when the game has the keyboard. */
export async function typeTestPanelCodeWord(session) {
  await session.page.keyboard.type(testPanelCodeWord, { delay: 80 });
  await session.page.waitForTimeout(300);
}

/** Opens the hidden test panel by its code word and finishes the level with it. */
export async function finishLevelByTestPanel(session) {
  await session.page.waitForTimeout(800);
  await typeTestPanelCodeWord(session);
  await click(session, endLevelButton);
  await waitForLogLine(session, 'Heureka!');
}
