// The engine's HTTP client on the browser's fetch, through the smoke page, against a server on
// 127.0.0.1 of another origin (as the gateway is): the raw UTF-8 body and a header go out
// unchanged; answers, HTTP errors, network errors and the time-out come back as the game reads them.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';

import { serveGame, smokePage } from './game-page.js';

const cors = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'POST',
  'Access-Control-Allow-Headers': 'content-type, x-session',
};

const served = serveGame({ page: smokePage });
let api;
let apiUrl;
let closedUrl;
const stalled = [];

async function listen(server) {
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  return `http://127.0.0.1:${server.address().port}`;
}

before(async () => {
  api = createServer((request, response) => {
    if (request.method === 'OPTIONS') {
      response.writeHead(204, cors).end();
      return;
    }
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      const body = Buffer.concat(chunks).toString('utf8');
      if (request.url === '/echo') {
        response.writeHead(200, { ...cors, 'Content-Type': 'application/json; charset=utf-8' });
        response.end(JSON.stringify({ method: request.method, session: request.headers['x-session'], body }));
      } else if (request.url === '/stall') {
        stalled.push(response); // never answered: the client's time-out must end it
      } else {
        response.writeHead(404, { ...cors, 'Content-Type': 'text/plain; charset=utf-8' });
        response.end('no such service');
      }
    });
  });
  apiUrl = await listen(api);
  const closed = createServer();
  closedUrl = await listen(closed);
  await new Promise((resolve) => closed.close(resolve));
});

after(async () => {
  for (const response of stalled) response.destroy();
  await new Promise((resolve) => api?.close(resolve));
});

test('posts through fetch and reads every kind of answer', { timeout: 60_000 }, async () => {
  const page = await served.browser.newPage();
  await page.goto(served.url);
  await page.waitForFunction(() => window.pdSmoke && (window.pdSmoke.error || window.pdSmoke.frames >= 1), undefined,
    { timeout: 30_000 });

  const body = '{"nick":"Žluťoučký kůň","score":7}';
  const posts = [
    [`${apiUrl}/echo`, 'X-Session', 'ticket 314', body, 10],
    [`${apiUrl}/unknown`, '', '', 'x', 10],
    [`${apiUrl}/stall`, '', '', 'x', 0.5],
    [`${closedUrl}/echo`, '', '', 'x', 10],
    [`${apiUrl}/echo`, 'Bad Header', 'x', 'x', 10],
  ];
  const ids = await page.evaluate((list) => list.map((args) => Module.ccall('pd_smoke_post', 'number',
    ['string', 'string', 'string', 'string', 'number'], args)), posts);
  await page.waitForFunction((wanted) => wanted.every((id) => window.pdSmokeHttp?.[id]), ids, { timeout: 20_000 });
  const [echo, missing, stall, refused, badHeader] = await page.evaluate(
    (wanted) => wanted.map((id) => window.pdSmokeHttp[id]), ids);

  assert.deepEqual({ ...echo, body: JSON.parse(echo.body) }, {
    networkError: false, httpError: false, status: 200, error: '',
    body: { method: 'POST', session: 'ticket 314', body },
  });
  assert.equal(missing.httpError, true);
  assert.equal(missing.networkError, false);
  assert.equal(missing.status, 404);
  assert.match(missing.error, /404/);
  assert.equal(missing.body, 'no such service');
  assert.deepEqual(stall, { networkError: true, httpError: false, status: 0, error: 'timed out', body: '' });
  assert.equal(refused.networkError, true);
  assert.equal(refused.status, 0);
  assert.notEqual(refused.error, '');
  assert.equal(badHeader.networkError, true);
  assert.match(badHeader.error, /invalid header/);
  await page.close();
});
