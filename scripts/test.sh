#!/usr/bin/env bash
# Installs what is missing, builds twice (plain, then with address and
# undefined-behaviour sanitizers) and runs every test in both builds, the
# plain one again under each locale; the page in a browser against the plain
# build; then a short run of every fuzz target.
set -euo pipefail
ZORVIK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ZORVIK_ROOT/scripts/deps.sh"
install_missing "${ZORVIK_PACKAGES[@]}" "${ZORVIK_WEB_TEST_PACKAGES[@]}"
ensure_npm
ensure_locales

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ZORVIK_ROOT/tests/lsan.supp:print_suppressions=0

# Each stage is announced with the time spent so far, so a slow one shows.
stage() { printf '== %s (%d:%02d in)\n' "$*" $((SECONDS / 60)) $((SECONDS % 60)); }

stage "plain build"
build "$ZORVIK_ROOT/build"
ctest --test-dir "$ZORVIK_ROOT/build" --output-on-failure -j"$(nproc)"
stage "the wrapper installed and used by examples/xor"; "$ZORVIK_ROOT/scripts/example-test.sh" "$ZORVIK_ROOT/build"
"$ZORVIK_ROOT/scripts/package-test.sh" "$ZORVIK_ROOT/build"
stage "the page, built with emscripten, in headless chromium"; "$ZORVIK_ROOT/scripts/web-test.sh" "$ZORVIK_ROOT/build"

stage "sanitizer build"
build "$ZORVIK_ROOT/build/asan" -DZORVIK_SANITIZE=ON
ctest --test-dir "$ZORVIK_ROOT/build/asan" --output-on-failure -j"$(nproc)"

# Numbers in files must not follow the user's locale; everything must pass in each.
for locale in C.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 ja_JP.UTF-8; do
  stage "plain build under LC_ALL=$locale"
  LC_ALL=$locale ctest --test-dir "$ZORVIK_ROOT/build" --output-on-failure -j"$(nproc)"
done

stage "the core for Windows"; "$ZORVIK_ROOT/scripts/windows-test.sh"
stage "fuzzing"; "$ZORVIK_ROOT/scripts/fuzz.sh" 45
stage "all passed"
