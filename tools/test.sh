#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: unit, scenario, end-to-end and web, then
# the engine object-model tests under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
# The secret-store tests need a session bus with an unlocked keyring; everything runs inside one.
bash tools/with-keyring.sh ctest --preset debug -j "$(nproc)"
# The engine's object model once more under AddressSanitizer and UBSan: teardown from callbacks,
# listeners on destroyed objects, per-world registries. Only those programs, to stay cheap.
cmake --preset asan
cmake --build --preset asan -j "$(nproc)" --target test_engine_core test_engine_render test_engine_ui
ctest --preset asan -j "$(nproc)" -L '^engine/(core|render|ui)$'
# Each fuzzer about 20 s from its seed corpus, so a regression on hostile input fails the run
# (clang, ASan + UBSan, in its own build folder).
bash tools/fuzz.sh
