#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: unit, scenario, end-to-end and web.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
# The secret-store tests need a session bus with an unlocked keyring; everything runs inside one.
bash tools/with-keyring.sh ctest --preset debug -j "$(nproc)"
