#!/usr/bin/env bash
# account-tour.sh BUILD_DIR OUT_DIR: plays tests/e2e/account.script in a real window against a
# local gateway with the game's seed on the game's test port; the screenshots land in OUT_DIR.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
build=$(realpath "$1") out=$(realpath -m "$2")
db=$(mktemp -d)
trap 'kill "$gateway" 2>/dev/null || true; rm -rf "$db"' EXIT
"$build/tools/gateway/pixel-detective-gateway" --port 8787 --db "$db/gateway.sqlite" --seed "$root/tools/gateway/seed.json" \
  > "$db/gateway.log" 2>&1 &
gateway=$!
for _ in $(seq 100); do (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null && break; sleep 0.1; done
# The demo player's password stays in the seed; the script reads it from the environment.
PD_TOUR_PASSWORD=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["players"][0]["password"])' \
  "$root/tools/gateway/seed.json") \
  bash "$root/tools/run-scenario.sh" "$build/app/pixel-detective" "$out" "$here/account.script" --xvfb
