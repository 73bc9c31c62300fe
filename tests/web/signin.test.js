// The game's own sign-in form on a phone: a tap on a text field puts a real input over it (the
// right type and autofill hints, in a form), what is typed there is the game's, Return signs in at
// the local gateway, and the password is never logged nor left in the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { appUuid, player, startGateway } from './gateway.js';
import {
  loadTimeoutMs, openGame, passPlayCover, sceneTimeoutMs, serveGame, waitForLogLine, waitForScene,
} from './game-page.js';

const served = serveGame({ serve: startGateway });

// Screen layout of the overlay (OptionsOverlay.cpp): canvas units are at least 20.1 mm / 190 long
// on the real screen, a CSS pixel is 1/160 inch; the opener sits in the top right corner.
const cssPerUnit = (20.1 / 190) * (160 / 25.4);
const opener = (width) => ({ x: width - 130 * cssPerUnit, y: 124 * cssPerUnit });
// Field rows, in the user panel's units: the name at 130, the password at -30, the title at 330;
// a field is 96 high.
const fieldHeight = 96;
const rowsBelowName = (box, units) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 + units * (box.height / fieldHeight) });

const entry = (page, id) => page.evaluate((name) => {
  const input = document.getElementById(name);
  const style = getComputedStyle(input);
  return {
    shown: style.display !== 'none',
    focused: document.activeElement === input,
    type: input.type,
    autocomplete: input.getAttribute('autocomplete'),
    form: input.form?.id ?? '',
    value: input.value,
  };
}, id);

/**
 * Answers the gate's sum as a grown-up would, only without reading it: the most frequent result,
 * each wrong answer bringing a new sum (7 of the 34 sums make 12: 60 tries all miss once in 10⁶).
 */
async function passGate(session, view) {
  const answers = () => session.console.filter((line) => line.startsWith('Parental gate')).length;
  for (let tries = 0; tries < 60; ++tries) {
    const before = answers();
    await session.page.keyboard.type('12');
    await session.page.keyboard.press('Enter');
    const deadline = Date.now() + sceneTimeoutMs;
    while (answers() === before) {
      assert.ok(Date.now() < deadline, 'the gate did not answer');
      await session.page.waitForTimeout(20);
    }
    if (session.console.some((line) => line.includes('Parental gate passed'))) return;
    await view.waitForFunction(() => document.activeElement?.id === 'text-entry');
  }
  assert.fail('the gate never opened');
}

/** The game page alone, handed a guest's session as a host would: the game fills the viewport. */
async function openForAGuestOfAHost(session) {
  const { page } = session;
  const { flashvars } = await served.server.call('Token', 'createToken', { appUuid });
  const start = JSON.stringify({
    application: { deploymentType: 'TEST' },
    gatewayUrl: served.server.url,
    player: { logged: 'false' },
    flashvars: { token: flashvars.token, sessionTicket: flashvars.sessionTicket },
  });
  await page.goto(`${served.server.url}/pixel-detective.html?start=host`);
  await page.evaluate((config) => window.pixelDetective.applicationStart(config), start);
  await passPlayCover(session);
  return flashvars.token;
}

/** The gateway's own portal, played as a guest: the game in its frame below the portal's header. */
async function openAsAPortalGuest(session) {
  const { page } = session;
  const made = page.waitForResponse((response) => response.url().endsWith('/rest/Token/amfJson') && !response.frame().parentFrame());
  await page.goto(served.server.url);
  await page.locator('#guest').tap();
  const token = (await (await made).json()).bodies[0].data[0].flashvars.token;
  await page.waitForFunction(() => document.getElementById('game').contentWindow?.pixelDetective);
  session.frame = page.frame({ url: /pixel-detective\.html/ });
  await passPlayCover(session, session.frame);
  return token;
}

for (const { shape, open, where } of [
  { shape: { width: 390, height: 844 }, open: openAsAPortalGuest, where: 'a guest of the portal' },
  { shape: { width: 844, height: 390 }, open: openForAGuestOfAHost, where: 'a guest of a host page' },
]) {
  test(`${shape.width}×${shape.height} by touch, ${where}: the game's sign-in fields are real inputs, Return signs in`,
    { timeout: 180_000 }, async () => {
      const context = await served.browser.newContext({ viewport: shape, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
      const session = await openGame(context);
      const { page } = session;
      const logins = [];
      page.on('request', (request) => {
        if (request.url().endsWith('/rest/Token/amfJson') && request.postData()?.includes('"login"')) logins.push(request.postData());
      });
      const token = await open(session);
      const view = session.frame ?? page;
      await waitForScene(session, '1 Home', loadTimeoutMs);
      await page.waitForTimeout(800);
      const area = session.frame ? await page.locator('#game').boundingBox() : { x: 0, y: 0, ...shape };
      const tap = (point) => page.touchscreen.tap(point.x, point.y);
      // What has the focus once the page has handled a tap (a phone raises its keyboard only for a
      // field focused during the tap itself).
      await view.evaluate(() => {
        window.focusedByTap = [];
        window.addEventListener('pointerup', () => window.focusedByTap.push(document.activeElement?.id ?? ''));
      });
      const focusedByTheTap = () => view.evaluate(() => window.focusedByTap.at(-1));
      const focused = (id) => view.waitForFunction((name) => document.activeElement?.id === name, id);
      const centre = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

      // The menu's account button opens the parental gate, its answer a real digits input.
      await tap({ x: area.x + opener(area.width).x, y: area.y + opener(area.width).y });
      await page.waitForTimeout(600);
      await tap(centre(area));
      await focused('text-entry');
      assert.deepEqual(await view.evaluate(() => [document.getElementById('text-entry').inputMode, document.getElementById('text-entry').form]),
        ['numeric', null], 'a digits field, in no sign-in form');
      await passGate(session, view);

      // The account panel opens on the name field; a tap beside it ends that, a tap on it starts it again.
      await view.waitForFunction(() => getComputedStyle(document.getElementById('username-entry')).display !== 'none');
      const nameBox = await view.locator('#username-entry').boundingBox();
      await tap(rowsBelowName(nameBox, -200));
      await view.waitForFunction(() => getComputedStyle(document.getElementById('username-entry')).display === 'none');
      assert.equal((await entry(view, 'username-entry')).focused, false);
      await tap(centre(nameBox));
      assert.equal(await focusedByTheTap(), 'username-entry');
      await focused('username-entry');
      assert.deepEqual(await entry(view, 'username-entry'),
        { shown: true, focused: true, type: 'text', autocomplete: 'username', form: 'sign-in-entry', value: '' });
      await page.keyboard.type(player.nick, { delay: 30 });

      // The screen turns: the input follows the field and keeps what was typed; and back.
      const inFrame = () => view.evaluate(() => {
        const box = document.getElementById('username-entry').getBoundingClientRect();
        return { x: Math.round(box.x), y: Math.round(box.y), inside: box.right <= innerWidth && box.bottom <= innerHeight };
      });
      const before = await inFrame();
      await page.setViewportSize({ width: shape.height, height: shape.width });
      await view.waitForFunction((old) => {
        const box = document.getElementById('username-entry').getBoundingClientRect();
        return Math.abs(box.x - old.x) > 2 && Math.abs(box.y - old.y) > 2;
      }, before);
      assert.equal((await inFrame()).inside, true);
      assert.equal((await entry(view, 'username-entry')).value, player.nick);
      await page.setViewportSize(shape);
      await view.waitForFunction((old) => {
        const box = document.getElementById('username-entry').getBoundingClientRect();
        return Math.abs(box.x - old.x) <= 1 && Math.abs(box.y - old.y) <= 1;
      }, before);
      await focused('username-entry');

      const password = rowsBelowName(nameBox, 160);
      await tap(password);
      assert.equal(await focusedByTheTap(), 'password-entry');
      await focused('password-entry');
      assert.deepEqual(await entry(view, 'password-entry'),
        { shown: true, focused: true, type: 'password', autocomplete: 'current-password', form: 'sign-in-entry', value: '' });
      await page.keyboard.type(player.password, { delay: 30 });
      // Back on the name field, the input shows the game's text: the game holds what was typed.
      await tap(centre(nameBox));
      await focused('username-entry');
      assert.equal((await entry(view, 'username-entry')).value, player.nick);
      assert.equal((await entry(view, 'password-entry')).value, '', 'a hidden password input keeps nothing');
      await tap(password);
      await focused('password-entry');
      assert.equal((await entry(view, 'password-entry')).value, player.password);

      await page.keyboard.press('Enter');
      await waitForLogLine(session, 'Token LoginHandler eventStatus: Ok');
      await waitForLogLine(session, 'User signed: True');
      assert.equal(logins.length, 1, 'one sign-in request');
      const sent = JSON.parse(logins[0]).bodies[0].data[0];
      assert.deepEqual([sent.login, sent.password, sent.token], [player.nick, player.password, token]);
      await view.waitForFunction(() => getComputedStyle(document.getElementById('password-entry')).display === 'none');
      for (const shown of [page, view]) assert.ok(!(await shown.content()).includes(player.password), 'the password is left in the page');
      assert.equal(await view.evaluate(() => document.getElementById('password-entry').value), '');
      assert.ok(!session.console.some((line) => line.includes(player.password)), 'the password was logged');
      assert.deepEqual(session.problems, []);
      await context.close();
    });
}
