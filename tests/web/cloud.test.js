// The game signed in on the web for real: the local gateway serves the web build and the host page
// at one address (--web), the host page signs in and hands the session to the game, and the
// game's cloud save reaches the player's slot. A failed load never lets a save over the slot, and
// progress made while the gateway is unreachable is kept and written once it answers again.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { appUuid, player, startGateway } from './gateway.js';
import {
  finishLevelByTestPanel, loadTimeoutMs, openGame, passPlayCover, playToFirstLevel, serveGame, viewport, waitForLogLine,
  waitForScene,
} from './game-page.js';

const served = serveGame({ serve: startGateway });
const call = (...request) => served.server.call(...request);

/** What the player's cloud slot holds now (empty text for nothing). */
async function slot() {
  const { flashvars } = await call('Token', 'createToken', { appUuid });
  assert.equal((await call('Token', 'login', { token: flashvars.token, login: player.nick, password: player.password })).status, 'ok');
  const answer = await call('AppState', 'loadAppState', { token: flashvars.token, slotNumber: 0, resourceName: 'saved_state' });
  return Buffer.from(answer.state, 'base64').toString('utf8');
}

/** The host page in a fresh profile, signed in; the game's frame exactly the test viewport. */
async function signInOnHostPage(context) {
  const session = await openGame(context);
  const { page } = session;
  await page.goto(served.server.url);
  const header = await page.locator('header').boundingBox();
  await page.setViewportSize({ width: viewport.width, height: viewport.height + Math.ceil(header.height) });
  await page.locator('#login').fill(player.nick);
  await page.locator('#password').fill(player.password);
  await page.locator('#sign-in button[type=submit]').click();
  await page.locator('#player').waitFor({ state: 'visible' });
  await page.waitForFunction(() => document.getElementById('game').contentWindow?.pixelDetective);
  session.frame = page.frame({ url: /pixel-detective\.html/ });
  session.top = (await page.locator('#game').boundingBox()).y;
  await passPlayCover(session, session.frame);
  await waitForScene(session, '1 Home', loadTimeoutMs);
  await page.waitForTimeout(800);
  return session;
}

/** Into the first level, finished by the test panel. */
async function finishFirstLevel(session, options) {
  await playToFirstLevel(session, options);
  await finishLevelByTestPanel(session);
}

async function waitForSlot(check, what) {
  const deadline = Date.now() + 30_000;
  let state = await slot();
  while (!check(state)) {
    if (Date.now() > deadline) throw new Error(`${what}; the slot holds: ${state.slice(0, 300)}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
    state = await slot();
  }
  return state;
}

test('a sign-in on the host page reaches the game\'s cloud save; signing out ends the session',
  { timeout: 180_000 }, async () => {
    const context = await served.browser.newContext({ viewport });
    const tokens = [];
    // The host page's own sign-in: the one createToken it sends.
    context.on('response', (response) => {
      if (!response.url().endsWith('/rest/Token/amfJson') || !response.request().postData()?.includes('createToken')) return;
      if (response.frame().parentFrame()) return;
      response.json().then((envelope) => tokens.push(envelope.bodies[0].data[0].flashvars.token), () => {});
    });
    const session = await signInOnHostPage(context);
    await waitForLogLine(session, 'Uzivatel JE prihlasen');
    await finishFirstLevel(session);
    const saved = await waitForSlot((state) => state.length > 0, 'the finished level never reached the slot');
    assert.ok(saved.length > 0);
    assert.deepEqual(session.problems, []);

    assert.equal(tokens.length, 1, 'the host page made one session');
    assert.equal((await call('Token', 'getStatus', { token: tokens[0] })).tokenStatus, 'live');
    await Promise.all([session.page.waitForEvent('load'), session.page.locator('#sign-out').click()]);
    assert.equal((await call('Token', 'getStatus', { token: tokens[0] })).tokenStatus, 'dead');
    await context.close();
  });

test('a failed load is "cannot tell": the game writes the slot only after it has read it', { timeout: 240_000 },
  async () => {
    // Left by the first test: the first level finished in the slot.
    const before = JSON.parse(await waitForSlot((state) => state.length > 0, 'the first test left no saved game'));
    assert.equal(before.levelsAreFinished[0], true);

    // The home screen's load fails once; every exchange with the slot is noted in order.
    const context = await served.browser.newContext({ viewport });
    const exchanges = [];
    await context.route(/\/rest\/AppState\/amfJson$/, (route) => {
      const operation = JSON.parse(route.request().postData()).bodies[0].targetURI;
      const refused = operation === 'loadAppState' && !exchanges.some(([name]) => name === 'loadAppState');
      exchanges.push([operation, refused ? 'refused' : 'answered']);
      return refused ? route.abort('connectionrefused') : route.continue();
    });
    const session = await signInOnHostPage(context);
    await waitForLogLine(session, 'The cloud save cannot be read now');
    assert.ok(session.console.some((line) => line.includes('Saved state je: False')), 'home offers a new game');
    await finishFirstLevel(session);
    await waitForLogLine(session, 'SaveAppStateHandler eventStatus: Ok', 90_000);

    const firstSave = exchanges.findIndex(([name]) => name === 'saveAppState');
    const firstRead = exchanges.findIndex(([name, outcome]) => name === 'loadAppState' && outcome === 'answered');
    assert.ok(firstRead >= 0 && firstRead < firstSave, `a save went out before the slot was read: ${JSON.stringify(exchanges)}`);
    const after = JSON.parse(await slot());
    before.levelsAreFinished.forEach((finished, level) => {
      if (finished) assert.equal(after.levelsAreFinished[level], true, `level ${level} lost from the slot`);
    });
    await context.close();
  });

test('progress made while the gateway is unreachable is kept and written when it answers again',
  { timeout: 240_000 }, async () => {
    const context = await served.browser.newContext({ viewport });
    let refusing = false;
    await context.route(/\/rest\/AppState\/amfJson$/, (route) => (refusing ? route.abort('connectionrefused') : route.continue()));
    const session = await signInOnHostPage(context);
    await waitForLogLine(session, 'Saved state je: True');
    refusing = true;
    await finishFirstLevel(session, { continuing: true });
    await waitForLogLine(session, 'The cloud save did not reach the gateway; it is kept on this device');
    const acknowledged = () => session.console.filter((line) => /SaveAppStateHandler eventStatus: Ok/.test(line)).length;
    assert.equal(acknowledged(), 0);
    refusing = false;
    await waitForLogLine(session, 'SaveAppStateHandler eventStatus: Ok', 90_000);
    assert.ok((await slot()).length > 0);
    await context.close();
  });
