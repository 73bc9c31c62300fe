#!/usr/bin/env bash
# run-scenario.sh PROGRAM DATA_DIR SCRIPT [--headless|--xvfb] [PROGRAM OPTIONS…]
# Plays a scenario script on the program from an empty data folder, headless or in a real window
# under a virtual X server.
set -euo pipefail
program=$1 data=$2 script=$3 mode=${4:---headless}
shift $(($# < 4 ? $# : 4))
rm -rf "$data"
mkdir -p "$data"
cd "$data"
case "$mode" in
  --headless) exec "$program" --headless --data-dir "$data" --script "$script" "$@" ;;
  --xvfb) exec xvfb-run -a -s "-screen 0 2560x2560x24" "$program" --width 1280 --height 720 \
                --data-dir "$data" --script "$script" "$@" ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac
