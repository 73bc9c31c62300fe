// The game inside a host's page: the host's own fields keep their typing, inline or with the game
// in an iframe, while the game runs and changes scenes; a host on another origin talks to the game
// through postMessage only when the page allows its origin; oversized and unknown messages are
// refused with a log line and the game plays on.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';

import {
  click, endLevelButton, finishLevelByTestPanel, gamePage, loadTimeoutMs, openGame, passPlayCover, playToFirstLevel,
  serveGame, typeTestPanelCodeWord, viewport, waitForLogLine, waitForScene,
} from './game-page.js';

let host; // a host page on another origin, allowed
let stranger; // a host page on a third origin, not allowed
// The game's own origin, allowing the first host.
const game = serveGame({
  rewrite: {
    [`/${gamePage}`]: (page) => page.replace('{"allowedOrigins": []}', JSON.stringify({ allowedOrigins: [host.url] })),
  },
});

// A host page: its own text field above the game's frame, and a log of what the game tells it.
function hostPage(gameUrl) {
  return `<!doctype html><meta charset="utf-8"><title>host</title>
<input id="host-field" style="position:fixed;top:4px;left:4px;z-index:2">
<iframe id="game" src="${gameUrl}" allow="autoplay" style="position:fixed;inset:0;width:100%;height:100%;border:0"></iframe>
<script>
  window.received = [];
  window.addEventListener('message', function (event) {
    if (event.data && event.data.type === 'pixelDetective') window.received.push([event.data.name, event.data.text, event.origin]);
  });
  window.sendToGame = function (name, text) {
    document.getElementById('game').contentWindow.postMessage({ type: 'pixelDetective', name: name, text: text }, '*');
  };
</script>`;
}

// A host's pages by path: "/" and, on the host that may start the game, "/start" (the game waits
// there until the host sends its start configuration).
async function serveHostPage() {
  let pages = {};
  const server = createServer((request, response) => {
    const page = pages[request.url];
    response.writeHead(page ? 200 : 404, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' })
      .end(page ?? '');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    setPages: (byPath) => { pages = byPath; },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

before(async () => {
  host = await serveHostPage();
  stranger = await serveHostPage();
  host.setPages({ '/': hostPage(game.url), '/start': hostPage(`${game.url}?start=host`) });
  stranger.setPages({ '/': hostPage(game.url) });
});

after(async () => {
  await Promise.all([host?.close(), stranger?.close()]);
});

const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');

test('inline: the host\'s field keeps its typing across scene changes; the game takes keys once tapped',
  { timeout: 180_000 }, async () => {
    const context = await game.browser.newContext({ viewport });
    // The host's own form, there before the game starts.
    await context.addInitScript(() => document.addEventListener('DOMContentLoaded', () => {
      const field = document.createElement('input');
      field.id = 'host-field';
      field.style.cssText = 'position:fixed;top:4px;left:4px;z-index:20';
      document.body.appendChild(field);
    }));
    const session = await openGame(context);
    const { page } = session;
    await page.goto(game.url);
    await page.locator('#host-field').click();
    await page.keyboard.type('Anna ', { delay: 30 });
    await passPlayCover(session);
    await page.locator('#host-field').click();
    await waitForScene(session, '1 Home', loadTimeoutMs);
    await page.keyboard.type('Nováková', { delay: 30 });
    assert.equal(await page.locator('#host-field').inputValue(), 'Anna Nováková');
    assert.equal(await focusedId(page), 'host-field', 'a scene change took the focus');

    await page.waitForTimeout(800);
    await playToFirstLevel(session);
    await page.waitForTimeout(800);
    await page.locator('#host-field').click();
    await typeTestPanelCodeWord(session);
    await click(session, endLevelButton);
    await page.waitForTimeout(1000);
    assert.ok(!session.console.some((line) => line.includes('Heureka!')), 'the game took the host\'s keys');

    // Tapped, the game has the keyboard.
    await finishLevelByTestPanel(session);
    await context.close();
  });

test('in an iframe: the host\'s field keeps its focus and typing while the game loads, shows its first scene and '
  + 'changes scenes', { timeout: 120_000 }, async () => {
  const context = await game.browser.newContext({ viewport });
  const session = await openGame(context);
  const { page } = session;
  await page.goto(`${host.url}/start`);
  await page.locator('#host-field').click();
  const word = [];
  const sceneShown = (name) => page.evaluate((scene) => window.received.some(([message, text]) => message === 'scene' &&
    (!scene || text === scene)), name);
  // Types on until the game's frame says it shows the scene (any scene when none is named).
  const typeUntil = async (scene) => {
    for (let i = 0; i < 400 && !(await sceneShown(scene)); ++i) {
      await page.keyboard.type('a');
      word.push('a');
      await page.waitForTimeout(50);
    }
    assert.ok(await sceneShown(scene), `the game never showed ${scene ?? 'a scene'}`);
  };
  await typeUntil();
  // The host starts the game while its own field has the focus: the game leaves its opening for home.
  await page.evaluate(() => window.sendToGame('ApplicationStart', JSON.stringify({ application: { deploymentType: 'TEST' }, player: { logged: 'false' } })));
  await typeUntil('1 Home');
  await page.keyboard.type(' Žofie', { delay: 50 });
  word.push(' Žofie');
  assert.equal(await page.locator('#host-field').inputValue(), word.join(''));
  assert.equal(await focusedId(page), 'host-field', 'the game frame took the focus');
  await context.close();
});

test('a host on an allowed origin drives the game by postMessage; oversized and unknown messages are refused',
  { timeout: 120_000 }, async () => {
    const context = await game.browser.newContext({ viewport });
    const session = await openGame(context);
    const { page } = session;
    await page.goto(host.url);
    const gameFrame = page.frame({ url: /pixel-detective\.html/ });
    await passPlayCover(session, gameFrame);
    await page.waitForFunction(() => window.received.some(([name, text]) => name === 'scene' && text === '1 Home'),
      undefined, { timeout: loadTimeoutMs });
    const received = await page.evaluate(() => window.received);
    assert.ok(received.some(([name]) => name === 'ready'), 'the game said it is ready');
    assert.ok(received.every(([, , origin]) => origin === game.server.url));

    await page.evaluate(() => window.sendToGame('SoundMute', 'true'));
    await waitForLogLine(session, 'SoundMute( 0 )');
    await page.evaluate(() => {
      window.sendToGame('ApplicationStart', 'x'.repeat(1_500_000));
      window.sendToGame('NoSuchMessage', '');
      window.sendToGame('SoundMute', 'false');
    });
    await waitForLogLine(session, 'SoundMute( 1 )');
    assert.ok(session.console.some((line) => /Page message 'ApplicationStart' refused: 1500000 bytes/.test(line)));
    assert.ok(session.console.some((line) => line.includes("Page message 'NoSuchMessage' dropped")));
    const frames = await gameFrame.evaluate(() => window.pixelDetective.frames);
    await page.waitForTimeout(500);
    assert.ok(await gameFrame.evaluate(() => window.pixelDetective.frames) > frames, 'the game runs on');
    assert.deepEqual(session.problems, []);
    await context.close();
  });

test('a host on an origin the page does not allow is not heard', { timeout: 120_000 }, async () => {
  const context = await game.browser.newContext({ viewport });
  const session = await openGame(context);
  const { page } = session;
  await page.goto(stranger.url);
  await passPlayCover(session, page.frame({ url: /pixel-detective\.html/ }));
  await page.evaluate(() => window.sendToGame('SoundMute', 'true'));
  await waitForLogLine(session, `a message from ${stranger.url} refused`);
  await page.waitForTimeout(500);
  assert.ok(!session.console.some((line) => line.includes('SoundMute(')));
  assert.deepEqual(await page.evaluate(() => window.received), [], 'the game told a stranger nothing');
  await context.close();
});
