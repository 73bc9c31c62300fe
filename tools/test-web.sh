#!/usr/bin/env bash
# The web build end to end: SDL2 for emscripten (cached), the web preset, then the
# browser tests in headless Chromium: the smoke page (drawing, HTTP on fetch) and the game page.
# Exits 0 only when the whole build and every browser test pass. Everything it builds is cached
# under build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=$(nproc)

tools/web/build-deps.sh
cmake --preset web >/dev/null
# The smoke page first, so its browser test runs even while the game itself does not build;
# a broken game build still fails this script at the end.
cmake --build --preset web -j "$jobs" --target pd-web-smoke
game_built=0
cmake --build --preset web -j "$jobs" || game_built=$?

# playwright-core only: the browser is Debian's chromium, nothing is downloaded for it.
export npm_config_cache=$PWD/build/npm-cache PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
node --test
if [ "$game_built" -ne 0 ]; then
  echo "test-web: the smoke test passed, but the web build of the game failed (see above)" >&2
  exit "$game_built"
fi
