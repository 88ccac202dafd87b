#!/usr/bin/env bash
# Installs what the program needs, builds the program alone (no tests, no
# tools) and starts it from the repository's root, where number_train.net lives.
set -euo pipefail
ZORVIK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ZORVIK_ROOT/scripts/deps.sh"
install_missing "${ZORVIK_RUN_PACKAGES[@]}"
configure "$ZORVIK_ROOT/build" -DBUILD_TESTING=OFF
cmake --build "$ZORVIK_ROOT/build" --target zorvik -j"$(nproc)" -- --no-print-directory -s
cd "$ZORVIK_ROOT"
exec "$ZORVIK_ROOT/build/bin/zorvik"
