#!/usr/bin/env bash
# Installs the wrapper from a build (default build/) into a throwaway prefix,
# then builds examples/xor against it through find_package, as another
# project would, and runs it: the package cannot break unnoticed.
set -euo pipefail
ZORVIK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$ZORVIK_ROOT/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" --component Development >/dev/null
if grep -rq Qt6 "$work/prefix"; then
  echo "example-test: the installed package mentions Qt" >&2
  exit 1
fi
cmake -S "$ZORVIK_ROOT/examples/xor" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
"$work/build/xor" "$work" >"$work/xor.log" || { cat "$work/xor.log" >&2; exit 1; }
tail -n 5 "$work/xor.log"
