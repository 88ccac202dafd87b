#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each from its seed corpus
# for a bounded time, as many at once as there are cores; any crash, leak,
# sanitizer report or hang fails the run.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
# The build and the corpus the fuzzers grow live in $ZORVIK_FUZZ_BUILD
# (default build/fuzz); the committed seeds in fuzz/corpus are only read.
set -euo pipefail
ZORVIK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ZORVIK_ROOT/scripts/deps.sh"
install_missing "${ZORVIK_PACKAGES[@]}"

seconds=${1:-60}
dir=${ZORVIK_FUZZ_BUILD:-$ZORVIK_ROOT/build/fuzz}
targets=(network training image mouse taught split)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ZORVIK_ROOT/tests/lsan.supp:print_suppressions=0

echo "== fuzz build"
CC=clang-14 CXX=clang++-14 cmake -S "$ZORVIK_ROOT/fuzz" -B "$dir" "${ZORVIK_BUILD_TYPE[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" -- --no-print-directory -s

# fuzz_one TARGET: its log keeps libFuzzer's report; only the summary is shown.
fuzz_one() {
  local t=$1 log="$dir/logs/$1.log" dict=()
  mkdir -p "$dir/corpus/$t" "$dir/artifacts" "$dir/logs"
  [ -f "$ZORVIK_ROOT/fuzz/$t.dict" ] && dict=(-dict="$ZORVIK_ROOT/fuzz/$t.dict")
  # Standard output is closed, so nothing a target prints there fills the log.
  if (cd "$dir" && "$dir/bin/fuzz_$t" "${dict[@]}" -max_total_time="$seconds" -timeout=25 -close_fd_mask=1 \
        -print_final_stats=1 -artifact_prefix="$dir/artifacts/$t-" "$dir/corpus/$t" "$ZORVIK_ROOT/fuzz/corpus/$t") \
        >"$log" 2>&1; then
    echo "fuzz_$t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') executions, no crash"
  else
    echo "fuzz_$t FAILED; the input is in $dir/artifacts. Its report:"
    grep -v -E '^#[0-9]+ +(NEW|REDUCE|pulse)' "$log" | tail -60
    return 1
  fi
}

echo "== fuzzing, $seconds s per target"
running=0 failed=0
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
