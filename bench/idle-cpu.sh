#!/usr/bin/env bash
# idle-cpu.sh PROGRAM [SECONDS] — what the game costs while nobody touches it, in a real window
# under a virtual X server (1280 × 720): the home screen, and a 128 × 128 board opened directly.
# Prints the CPU share of one core the program took over SECONDS (default 10) once it settled.
set -euo pipefail
program=$(realpath "$1")
seconds=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same banded board the frame benches build.
python3 - "$work/board.png" <<'PY'
import struct, sys, zlib
side = 128
rows = b''.join(b'\0' + bytes(v for x in range(side) for v in
                (*(((((x // 13) + (y // 11)) % 10) * 37 + c * 71) % 256 for c in range(3)), 255))
                for y in range(side))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 6, 0, 0, 0)) \
    + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(png)
PY

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {
    local name=$1 settle=$2
    shift 2
    mkdir -p "$work/$name"
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
        "$program" --width 1280 --height 720 --data-dir "$work/$name" "$@" > "$work/$name.log" 2>&1 &
    local runner=$!
    sleep "$settle"
    local pid
    pid=$(pgrep -n -f -- "^$program --width 1280 --height 720 --data-dir $work/$name")
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(ticks "$pid")
    sleep "$seconds"
    after=$(ticks "$pid")
    kill "$pid" 2> /dev/null || true
    wait "$runner" 2> /dev/null || true
    echo "$name: $(( (after - before) * 100 / (hz * seconds) )) % of one core over $seconds s"
}

measure home 8
measure board-128 12 --level "$work/board.png"
