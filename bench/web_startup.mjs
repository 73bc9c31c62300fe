// The game page's first frame: each run opens the page in a fresh headless Chromium context (no
// cache, no service worker yet) served from 127.0.0.1, and reads the game's "First frame shown …
// ms after the page opened" line (the page's own clock, from navigation). Needs the web build
// (bash tools/test-web.sh) and the browser tests' packages (npm ci in tests/web).
// Usage: node bench/web_startup.mjs [runs] — min/median over the runs. Never fails on time.
import { launchChromium } from '../tests/web/browser.js';
import { buildDir, gameBuilt, gamePage, viewport } from '../tests/web/game-page.js';
import { serveDirectory } from '../tests/web/static-server.js';

const runs = Number(process.argv[2] ?? 10);
if (!gameBuilt()) {
  console.error(`no web build in ${buildDir} (run bash tools/test-web.sh)`);
  process.exit(2);
}

async function firstFrame(browser, url) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const shown = new Promise((resolve) => {
    page.on('console', (message) => {
      const found = /First frame shown (\d+) ms/.exec(message.text());
      if (found) resolve(Number(found[1]));
    });
  });
  await page.goto(url);
  const timeout = new Promise((resolve) => setTimeout(() => resolve(null), 30_000));
  const ms = await Promise.race([shown, timeout]);
  await context.close();
  return ms;
}

const server = await serveDirectory(buildDir);
const browser = await launchChromium();
const times = [];
try {
  const url = `${server.url}/${gamePage}`;
  await firstFrame(browser, url); // warms the browser process and the file cache
  for (let i = 1; i <= runs; ++i) {
    const ms = await firstFrame(browser, url);
    if (ms === null) {
      console.error(`run ${i}: no first frame within 30 s`);
      continue;
    }
    times.push(ms);
    console.log(`run ${String(i).padStart(2)}: ${ms} ms`);
  }
} finally {
  await browser.close();
  await server.close();
}
if (times.length === 0) process.exit(1);
times.sort((a, b) => a - b);
console.log(`page's first frame: min ${times[0]} ms, median ${times[Math.floor(times.length / 2)]} ms over ${times.length} runs`);
