#!/usr/bin/env bash
# postgres-scaling.sh [SECONDS] [ROUNDS]: one gateway against two on one PostgreSQL database.
# Starts a server of its own (initdb in a temporary folder, loopback and its socket only, durable
# commits as shipped: fsync and synchronous_commit on), then in alternating rounds runs the mixed
# traffic through gateway A alone and through A and B at once, one bench process of 64 connections
# per gateway, each bench with players of its own. Prints each round (with the server's CPU time
# per request, counted from its processes) and min/median of the sums.
# Cores: GATEWAY_A_CORES (0-3), GATEWAY_B_CORES (4-7), POSTGRES_CORES (8-11), BENCH_CORES (12-14).
# Uses the release build (cmake --preset release && cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/../../.."
seconds=${1:-60} rounds=${2:-3}
a_cores=${GATEWAY_A_CORES:-0-3} b_cores=${GATEWAY_B_CORES:-4-7}
pg_cores=${POSTGRES_CORES:-8-11} bench_cores=${BENCH_CORES:-12-14}
bin=$PWD/build/release/tools/gateway
pg=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
work=$(mktemp -d /tmp/pd-gateway-scaling.XXXXXX)
port=$((20000 + RANDOM % 20000))
as_pg=()
if [ "$(id -u)" = 0 ]; then chown postgres "$work"; as_pg=(runuser -u postgres --); fi
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  "${as_pg[@]}" "$pg/pg_ctl" -D "$work/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT

"${as_pg[@]}" "$pg/initdb" -D "$work/data" -U gateway --auth=trust -E UTF8 >"$work/initdb.log"
# random_page_cost: the data sits on solid-state storage, where an index read costs little more
# than a sequential one (the default plans for spinning disks and hashes small tables instead).
"${as_pg[@]}" taskset -c "$pg_cores" "$pg/pg_ctl" -D "$work/data" -l "$work/server.log" -w -o \
  "-c listen_addresses=127.0.0.1 -p $port -k $work -c max_connections=300 -c shared_buffers=512MB -c random_page_cost=1.1" \
  start >/dev/null
# The gateways reach the server through its Unix-domain socket, as gateways on its machine would:
# it spares the server the loopback TCP stack on every round trip.
uri="postgresql://gateway@/postgres?host=$work&port=$port"
postmaster=$(head -1 "$work/data/postmaster.pid")
# CPU seconds the server's processes used so far: the postmaster with the children it reaped, and
# those still running. A child may end between listing and reading; it then counts as reaped.
server_cpu() {
  {
    awk '{print $14 + $15 + $16 + $17}' "/proc/$postmaster/stat"
    for pid in $(ps -o pid= --ppid "$postmaster"); do
      awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || true
    done
  } | awk -v hz="$(getconf CLK_TCK)" '{t += $1} END {printf "%.2f", t / hz}'
}

"$bin/gateway-load-bench" seed "$work/seed.json" 128
start_gateway() {  # CORES PORT
  taskset -c "$1" "$bin/pixel-detective-gateway" --port "$2" --db "$uri" --seed "$work/seed.json" >"$work/gateway-$2.log" &
  pids+=($!)
  for _ in $(seq 600); do curl -s -o /dev/null "http://127.0.0.1:$2/" && return; sleep 0.2; done
  echo "the gateway on $2 did not start" >&2
  exit 1
}
start_gateway "$a_cores" 18201  # the first creates the tables and hashes the seed's passwords
start_gateway "$b_cores" 18202

bench() {  # PORT FIRST_PLAYER
  taskset -c "$bench_cores" "$bin/gateway-load-bench" mixed "$work/seed.json" "$1" "$seconds" 64 "$2" 2>/dev/null |
    awk '/^mixed:/ {print $2 / $5}'
}
ones=() twos=()
# Microseconds of server CPU per request: CPU seconds between two readings over the phase's requests.
per_request() { awk -v a="$1" -v b="$2" -v r="$3" -v s="$seconds" 'BEGIN {printf "%.0f", (b - a) * 1e6 / (r * s)}'; }
for round in $(seq "$rounds"); do
  cpu0=$(server_cpu)
  one=$(bench 18201 0)
  cpu1=$(server_cpu)
  bench 18201 0 >"$work/a" &
  first=$!
  bench 18202 64 >"$work/b"
  wait "$first"
  cpu2=$(server_cpu)
  two=$(awk '{s += $1} END {printf "%.0f", s}' "$work/a" "$work/b")
  printf 'round %d: 1 gateway %.0f req/s, 2 gateways %s req/s (%s + %s), server CPU %s / %s µs per request, load %s\n' \
    "$round" "$one" "$two" "$(printf %.0f "$(cat "$work/a")")" "$(printf %.0f "$(cat "$work/b")")" \
    "$(per_request "$cpu0" "$cpu1" "$one")" "$(per_request "$cpu1" "$cpu2" "$two")" "$(cut -d' ' -f1-3 /proc/loadavg)"
  ones+=("$one") twos+=("$two")
done
stats() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {printf "min %.0f, median %.0f", v[1], v[int((NR + 1) / 2)]}'; }
echo "1 gateway: $(stats "${ones[@]}") req/s; 2 gateways: $(stats "${twos[@]}") req/s"
m1=$(printf '%s\n' "${ones[@]}" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
m2=$(printf '%s\n' "${twos[@]}" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
awk -v a="$m1" -v b="$m2" 'BEGIN {printf "2 gateways / 1 gateway (medians): %.2f\n", b / a}'
