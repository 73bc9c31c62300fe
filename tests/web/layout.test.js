// The game page at the screen shapes of monitors and tablets: on each screen a child reaches, the
// game's own layout check (the rules the desktop layout test applies at every shape) finds nothing
// wrong, at the density the page's devicePixelRatio gives. One page load per shape.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  checkLayout, click, diagnosis, loadToHome, openGame, sceneTimeoutMs, serveGame, tapControl, waitForScene,
} from './game-page.js';

const served = serveGame();

// CSS viewports; the last is a 2048 × 1536 tablet screen at double density.
const shapes = [
  { width: 1920, height: 1080, scale: 1 },
  { width: 1280, height: 720, scale: 1 },
  { width: 1024, height: 768, scale: 1 },
  { width: 1024, height: 768, scale: 2 },
];

// A CSS pixel taken as 1/160 inch, times the device pixel ratio.
const pixelsPerMillimetre = (scale) => (160 / 25.4) * scale;

for (const shape of shapes) {
  const name = `${shape.width * shape.scale}×${shape.height * shape.scale}`;
  test(`every screen keeps the layout rules at ${name}`, { timeout: 180_000 }, async () => {
    const context = await served.browser.newContext({
      viewport: { width: shape.width, height: shape.height }, deviceScaleFactor: shape.scale,
    });
    const session = await openGame(context);
    const { page } = session;

    // The report of one screen: nothing wrong, and the controls that make it this screen checked.
    const expectFits = async (screen, controls, what = '') => {
      const report = await checkLayout(session, what);
      assert.deepEqual(report.screen, [shape.width * shape.scale, shape.height * shape.scale], `${screen}: screen size`);
      assert.ok(Math.abs(report.pixelsPerMillimetre - pixelsPerMillimetre(shape.scale)) < 1e-3,
        `${screen}: density ${report.pixelsPerMillimetre}`);
      const names = report.controls.map((c) => c.name);
      for (const control of controls) assert.ok(names.includes(control), `${screen}: ${control} not among ${names}`);
      assert.deepEqual(report.problems, [], `${name} ${screen}`);
      return report;
    };

    await loadToHome(session, served.url);
    await expectFits('home', ['NewGameButton1', 'OptionsOpener']);

    await tapControl(session, 'OptionsOpener');
    await page.waitForTimeout(400);
    await expectFits('options menu', ['MenuSoundButton', 'MenuUserButton']);
    await tapControl(session, 'OptionsOpener');
    await page.waitForTimeout(400);

    await tapControl(session, 'NewGameButton1');
    await waitForScene(session, '2 Intro');
    await page.waitForTimeout(1000);
    await expectFits('intro', []);
    for (let i = 0; i < 6 && await page.evaluate(() => window.pixelDetective.scene) === '2 Intro'; ++i) {
      await click(session, { x: shape.width / 2, y: shape.height / 2 });
      await page.waitForTimeout(600);
    }
    await waitForScene(session, '2 LevelSelect');
    await page.waitForTimeout(800);
    await expectFits('level select', ['Level0Button', 'HomeButton']);

    await tapControl(session, 'Level0Button');
    await waitForScene(session, '3 Coloring');
    // The board is built and framed once the tutorial's caption shows; the frame after, it is
    // framed clear of the caption too.
    for (const deadline = Date.now() + sceneTimeoutMs; !(await checkLayout(session, 'board')).caption;) {
      if (Date.now() > deadline) throw new Error(`no tutorial caption on the board${diagnosis(session)}`);
      await page.waitForTimeout(250);
    }
    await page.waitForTimeout(300);
    const board = await expectFits('board with its tutorial', ['BackButton'], 'board');
    assert.ok(board.board && board.caption, 'the board and its caption are checked');

    await tapControl(session, 'BackButton');
    await page.waitForTimeout(500);
    await expectFits('leave dialog', ['YesButton', 'NoButton']);
    assert.deepEqual(session.problems, []);
    await context.close();
  });
}
