#!/usr/bin/env bash
# Installs what is needed, builds the game and plays it, with the local gateway running beside it
# so the online features (sign-in, cloud save) work without the publisher's servers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"

data="${XDG_DATA_HOME:-$HOME/.local/share}/pixel-detective"
mkdir -p "$data"
./build/release/tools/gateway/pixel-detective-gateway --port 8787 --db "$data/gateway.sqlite" \
  --seed tools/gateway/seed.json >"$data/gateway.log" 2>&1 &
gateway=$!
trap 'kill "$gateway" 2>/dev/null || true' EXIT

# With --harness the developer harness signs in as the seed's demo player by itself.
echo "Sign in with the options button in the upper right corner: the demo player is \"detektiv\", its password is in tools/gateway/seed.json."
./build/release/app/pixel-detective --data-dir "$data" "$@"
