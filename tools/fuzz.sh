#!/usr/bin/env bash
# fuzz.sh [NAME…] [-- LIBFUZZER OPTION…]: builds the fuzzers (clang, ASan + UBSan, in build/fuzz)
# and runs each named one, all by default, from its seed corpus in fuzz/corpus/NAME. Say how long
# with -max_total_time=SECONDS or -runs=COUNT; without either each runs 20 s. A finding fails the
# run and is kept in build/fuzz/findings; inputs that reach new code go to build/fuzz/corpus/NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
names=() options=()
while (($#)); do
  if [ "$1" = -- ]; then shift; options=("$@"); break; fi
  names+=("$1"); shift
done
((${#names[@]})) || names=(save_file preferences level_image answers gateway_request)
[[ " ${options[*]-} " == *" -max_total_time="* || " ${options[*]-} " == *" -runs="* ]] || options+=(-max_total_time=20)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target fuzzers
mkdir -p build/fuzz/findings
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for name in "${names[@]}"; do
  mkdir -p "build/fuzz/corpus/$name"
  rm -f "build/fuzz/findings/$name-"*
  log="build/fuzz/$name.log" status=0
  echo "== $name ${options[*]}"
  "build/fuzz/fuzz/fuzz_$name" "build/fuzz/corpus/$name" "fuzz/corpus/$name" \
    -artifact_prefix="build/fuzz/findings/$name-" -print_final_stats=1 "${options[@]}" >"$log" 2>&1 || status=$?
  grep -E "^(Done [0-9]+ runs|stat::number_of_executed_units|stat::average_exec_per_sec)" "$log" || true
  if ((status)); then
    tail -n 60 "$log" >&2
    echo "fuzz.sh: $name found a fault (exit $status); the input is in build/fuzz/findings" >&2
    exit 1
  fi
done
