#!/usr/bin/env bash
# Instructions per column of a board build, by callgrind (they do not depend on the machine's
# load): each frame in which columns came, less the same board drawn again unchanged after it.
# Usage: bash bench/build-instructions.sh [BENCH_BUILD] [side] — prints min / median / max and
# each column's count, first to last.
set -euo pipefail
bench=${1:-build/release/bench/bench_build}
side=${2:-128}
dumps=$(mktemp -d)
trap 'rm -rf "$dumps"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$dumps/f" --dump-before='*StepFrame*' \
    --dump-before='*RedrawUnchanged*' --dump-before='*MeasuredEnd*' "$bench" 1 "$side" >/dev/null 2>&1
# Dump k holds what ran from the call that triggered dump k-1 to the one that triggered dump k.
for f in $(ls "$dumps" | grep -E '^f\.[0-9]+$' | sort -t. -k2 -n); do
    awk '/^desc: Trigger:/ { t = $0 } /^summary:/ { print (t ~ /StepFrame/ ? "step" : t ~ /RedrawUnchanged/ ? "redraw" : t ~ /MeasuredEnd/ ? "end" : "other"), $2; exit }' "$dumps/$f"
done | awk '
    previous == "step" && $1 == "end" { frame = $2 }
    previous == "redraw" && $1 == "end" { print frame - $2 }
    { previous = $1 }' >"$dumps/columns"
n=$(wc -l <"$dumps/columns")
[ "$n" -gt 0 ] || { echo "no column frames" >&2; exit 1; }
sort -n "$dumps/columns" | awk -v n="$n" '
    NR == 1 { min = $1 } NR == int(n / 2) + 1 { median = $1 } { max = $1 }
    END { printf "%d column frames: %.3f / %.3f / %.3f M instructions (min / median / max)\n", n, min / 1e6, median / 1e6, max / 1e6 }'
tr '\n' ' ' <"$dumps/columns"
echo
