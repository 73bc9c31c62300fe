#!/usr/bin/env bash
# soak.sh PROGRAM SESSIONS SECONDS [FIRST_SEED] [PARALLEL]: plays SESSIONS sessions of random play,
# SECONDS of game time each, on the headless program, each from a fresh data folder and with its
# own seed. A session passes when the program ends with 0, no sanitizer report is in its output,
# and the save file, when one was written, is a whole progress record with nothing kept aside.
# Prints one line per failed session and a summary; fails when any session failed.
set -euo pipefail
program=$(realpath "$1") sessions=$2 seconds=$3 first=${4:-1} parallel=${5:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

session() {
  local seed=$1 data="$work/data-$1" log="$work/log-$1" status=0
  mkdir -p "$data"
  printf 'wait-scene "1 Home" 30\nrandom-play %s %s\n' "$seconds" "$seed" >"$work/play-$seed.script"
  (cd "$data" && "$program" --headless --data-dir "$data" --script "$work/play-$seed.script") >"$log" 2>&1 || status=$?
  local why=""
  if ((status)); then why="exit $status"
  elif grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log"; then why="sanitizer report"
  elif compgen -G "$data/pixelArt_gamedata.*.json" >/dev/null; then why="the game kept its own save aside"
  elif [ -e "$data/pixelArt_gamedata.json" ] && ! python3 - "$data/pixelArt_gamedata.json" <<'PY'
import json, sys
def unique(pairs):
    keys = [k for k, _ in pairs]
    if len(keys) != len(set(keys)): raise ValueError("a key twice")
    return dict(pairs)
record = json.load(open(sys.argv[1]), object_pairs_hook=unique)
assert set(record) <= {"levelsAreFinished", "offenderWasSelected", "bonusIntroWasPlayed", "levelsInProgress"}
assert isinstance(record.get("levelsInProgress", []), list)
assert all(isinstance(v, bool) for v in record["levelsAreFinished"]) and record["levelsAreFinished"]
assert isinstance(record["offenderWasSelected"], bool) and isinstance(record["bonusIntroWasPlayed"], bool)
PY
  then why="the save file is not a whole record"
  fi
  if [ -n "$why" ]; then
    echo "session $seed failed: $why"; tail -n 30 "$log" | sed 's/^/    /'
    return 1
  fi
  rm -rf "$data" "$log"
}
export -f session
export work seconds program

start=$(date +%s)
failed=0
seq "$first" $((first + sessions - 1)) | xargs -P "$parallel" -I{} bash -c 'session {}' || failed=1
echo "soak: $sessions sessions of ${seconds} s game time from seed $first in $(($(date +%s) - start)) s wall; $([ $failed = 0 ] && echo "all passed" || echo "FAILURES above")"
exit $failed
