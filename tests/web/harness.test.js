// The developer harness on the web page (?harness): its home scene runs the six gateway test
// chains to their end whatever the gateway answers, reveals itself, and its buttons lead on to the
// next scenes.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { consoleLine, serveGame } from './game-page.js';

const timeoutMs = 60_000;

// The "next" buttons sit 260 right of the centre, 150 above the bottom edge of the 1920 × 1080
// reference canvas (HarnessScenes.cpp), scaled to the screen height.
const viewport = { width: 1280, height: 720 };
const scale = viewport.height / 1080;
const nextButton = { x: viewport.width / 2 + 260 * scale, y: viewport.height - 150 * scale };

const served = serveGame();

test('the harness runs its chains to the end and leads on to its scenes', { timeout: 180_000 }, async () => {
  const context = await served.browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const lines = [];
  const problems = [];
  // Without the styles the log puts on status words.
  page.on('console', (message) => lines.push(consoleLine(message)));
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  const count = (text) => lines.filter((line) => line.includes(text)).length;
  const diagnosis = () => `\npage console:\n${lines.join('\n')}\n${problems.join('\n')}`;
  const waitFor = async (what, done) => {
    const deadline = Date.now() + timeoutMs;
    while (!(await done())) {
      if (Date.now() > deadline) throw new Error(`${what} did not happen${diagnosis()}`);
      await page.waitForTimeout(100);
    }
  };
  const scene = () => page.evaluate(() => window.pixelDetective?.scene);

  await page.goto(`${served.url}?harness`);
  await waitFor('the Examples scene', async () => (await scene()) === 'Examples');
  await waitFor('the fade revealing the scene', () => count('Transition Fade Out Home Complete') === 1);
  await waitFor('six chains ending', () => count('Finish') === 6);
  for (const service of ['Token', 'AppState', 'Ranking', 'AppConfig', 'ServerStatus', 'Metric'])
    assert.ok(lines.some((line) => line.trim() === service), `the ${service} test did not start${diagnosis()}`);

  await page.mouse.click(nextButton.x, nextButton.y);
  await waitFor('the Game scene', async () => (await scene()) === 'Game');
  await waitFor('the Game scene revealed', () => count('Transition Fade Out Scene Game Complete') === 1);
  await page.mouse.click(nextButton.x, nextButton.y);
  await waitFor('the Controller scene', async () => (await scene()) === 'Controller');
  assert.deepEqual(problems, []);
  await context.close();
});
