// The game page's first frame: each run opens the page in a fresh headless Chromium context (no
// cache, no service worker yet) served from 127.0.0.1, and reads the game's "First frame shown …
// ms after the page opened" line (the page's own clock, from navigation). Needs the web build
// (bash tools/test-web.sh) and the browser tests' packages (npm ci in tests/web).
// Usage: node bench/web_startup.mjs [runs] [--against DIR] — min/median over the runs; with
// --against, runs of another build folder (an older web build, laid out as build/web) alternate
// with this one's, so both see the same load. Never fails on time.
import { launchChromium } from '../tests/web/browser.js';
import { buildDir, gameBuilt, gamePage, viewport } from '../tests/web/game-page.js';
import { serveDirectory } from '../tests/web/static-server.js';

const args = process.argv.slice(2);
const runs = Number(args[0] ?? 10);
const against = args[1] === '--against' ? args[2] : null;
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

const builds = [{ dir: buildDir, times: [] }];
if (against) builds.push({ dir: against, times: [] });
for (const build of builds) build.server = await serveDirectory(build.dir);
const browser = await launchChromium();
try {
  for (let i = 0; i <= runs; ++i) {
    for (const build of builds) {
      // The first round warms the browser process and the file cache.
      const ms = await firstFrame(browser, `${build.server.url}/${gamePage}`);
      if (i === 0) continue;
      if (ms === null) {
        console.error(`${build.dir}, run ${i}: no first frame within 30 s`);
        continue;
      }
      build.times.push(ms);
      console.log(`run ${String(i).padStart(2)}: ${ms} ms ${build.dir}`);
    }
  }
} finally {
  await browser.close();
  for (const build of builds) await build.server.close();
}
for (const { dir, times } of builds) {
  if (times.length === 0) continue;
  times.sort((a, b) => a - b);
  console.log(`${dir}: page's first frame min ${times[0]} ms, median ${times[Math.floor(times.length / 2)]} ms over ${times.length} runs`);
}
if (builds[0].times.length === 0) process.exit(1);
