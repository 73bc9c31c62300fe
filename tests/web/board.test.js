// The colouring board on the game page draws what the desktop draws: unpainted squares in the pale
// greys of their colours' lightness.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import {
  assetsDir, checkLayout, diagnosis, loadToHome, openGame, playToFirstLevel, sceneTimeoutMs, serveGame, viewport,
} from './game-page.js';
import { assertColour, decodePng } from './pixels.js';

const served = serveGame();

// Squares of the first level's rabbit, by column and row from the top left, and the grey the
// desktop build draws each in while unpainted. Neither is of colour 0, the one selected (and
// tinted) at the start.
const unpainted = [
  { what: 'fur (colour 2)', cell: [6, 6], rgb: [218, 218, 218] },
  { what: 'paw (colour 1)', cell: [2, 14], rgb: [191, 191, 191] },
];
const rounding = 2;

// The first level's size in squares: its image's, from the PNG header.
function firstBoardSize() {
  const levels = JSON.parse(readFileSync(path.join(assetsDir, 'Data/levels.json'), 'utf8'));
  const png = readFileSync(path.join(assetsDir, 'Images', `${levels.find((level) => level.id === 0).image}.png`));
  return [png.readUInt32BE(16), png.readUInt32BE(20)];
}

test('unpainted squares show the pale greys the desktop shows', { timeout: 180_000 }, async () => {
  const context = await served.browser.newContext({ viewport, deviceScaleFactor: 1 });
  const session = await openGame(context);
  await loadToHome(session, served.url);
  await playToFirstLevel(session);
  // Built and framed whole once the tutorial's caption shows.
  let report;
  for (const deadline = Date.now() + sceneTimeoutMs; !(report = await checkLayout(session, 'board')).caption;) {
    if (Date.now() > deadline) throw new Error(`no tutorial caption on the board${diagnosis(session)}`);
    await session.page.waitForTimeout(250);
  }
  await session.page.waitForTimeout(300);
  report = await checkLayout(session, 'board');

  const image = await decodePng(session.page, await session.page.screenshot());
  const [columns, rows] = firstBoardSize();
  const [left, bottom, width, height] = report.board; // device pixels from the bottom left
  const top = report.screen[1] - bottom - height;
  for (const { what, cell: [column, row], rgb } of unpainted) {
    // Left of the square's number, clear of its edge.
    const x = Math.round(left + (column + 0.2) * (width / columns));
    const y = Math.round(top + (row + 0.5) * (height / rows));
    assertColour(image, [x, y], rgb, what, rounding);
  }
  assert.deepEqual(session.problems, []);
  await context.close();
});
