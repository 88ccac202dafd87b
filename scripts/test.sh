#!/usr/bin/env bash
# Installs what is missing, builds twice (plain, then with address and
# undefined-behaviour sanitizers) and runs every test in both builds.
set -euo pipefail
ZORVIK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ZORVIK_ROOT/scripts/deps.sh"
install_missing "${ZORVIK_PACKAGES[@]}"
ensure_locales

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ZORVIK_ROOT/tests/lsan.supp:print_suppressions=0

echo "== plain build"
build "$ZORVIK_ROOT/build"
ctest --test-dir "$ZORVIK_ROOT/build" --output-on-failure -j"$(nproc)"

echo "== sanitizer build"
build "$ZORVIK_ROOT/build/asan" -DZORVIK_SANITIZE=ON
ctest --test-dir "$ZORVIK_ROOT/build/asan" --output-on-failure -j"$(nproc)"
