// The web build in a real browser: the smoke page starts, draws its sprites where they belong in
// their colours, and draws its Czech text with every glyph present.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { serveGame, smokePage } from './game-page.js';
import { assertColour, decodePng, pixel } from './pixels.js';
const readyTimeoutMs = 30_000;

// What the smoke scene draws (web/smoke/SmokeScene.cpp), in canvas pixels.
const background = [27, 29, 42];
const sprites = [
  { name: 'red', centre: [96, 96], rgb: [220, 40, 40] },
  { name: 'green', centre: [240, 96], rgb: [40, 180, 60] },
  { name: 'blue', centre: [384, 96], rgb: [40, 80, 220] },
];
const textBox = { x: 48, y: 220, width: 560, height: 80 };

const served = serveGame({ page: smokePage });

const isTextPixel = ([r, g, b]) => r > 160 && g > 160 && b > 160;

test('smoke page draws sprites and Czech text', { timeout: 120_000 }, async () => {
  const page = await served.browser.newPage({ viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  // The program logs to stderr, which the page shows as console errors: kept for diagnosis only.
  const consoleLines = [];
  const problems = [];
  page.on('console', (message) => consoleLines.push(message.text()));
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });

  await page.goto(served.url);
  try {
    await page.waitForFunction(() => window.pdSmoke && (window.pdSmoke.error || window.pdSmoke.frames >= 10),
      undefined, { timeout: readyTimeoutMs });
  } catch (error) {
    throw new Error(`${error.message}\npage console:\n${consoleLines.join('\n')}\n${problems.join('\n')}`);
  }
  const state = await page.evaluate(() => window.pdSmoke);
  assert.equal(state.error, undefined, `the page reported: ${state.error}\n${consoleLines.join('\n')}`);
  assert.equal(state.missingGlyphs, 0, 'the font lacks some Czech letters');

  const image = await decodePng(page, await page.locator('#canvas').screenshot());
  assert.deepEqual([image.width, image.height], [640, 360]);

  for (const sprite of sprites) assertColour(image, sprite.centre, sprite.rgb, `${sprite.name} sprite`);
  assertColour(image, [20, 20], background, 'background');
  assertColour(image, [168, 96], background, 'gap between sprites');

  // Text: plenty of light pixels inside its box, spread over its width, none below the sprites elsewhere.
  let inside = 0;
  let outside = 0;
  let leftmost = image.width;
  let rightmost = 0;
  for (let y = 160; y < image.height; ++y) {
    for (let x = 0; x < image.width; ++x) {
      if (!isTextPixel(pixel(image, x, y))) continue;
      const inBox = x >= textBox.x && x < textBox.x + textBox.width && y >= textBox.y && y < textBox.y + textBox.height;
      if (!inBox) {
        ++outside;
        continue;
      }
      ++inside;
      leftmost = Math.min(leftmost, x);
      rightmost = Math.max(rightmost, x);
    }
  }
  assert.ok(inside > 1000, `too few text pixels in the text box: ${inside}`);
  assert.equal(outside, 0, 'text pixels outside the text box');
  assert.ok(leftmost < textBox.x + 20 && rightmost > textBox.x + 300,
    `text spans x ${leftmost}…${rightmost}, expected one line across the box`);
  assert.deepEqual(problems, []);
  await page.close();
});
