#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zorvik from the repository's root,
# where number_train.net lives.
set -euo pipefail
ZORVIK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ZORVIK_ROOT/scripts/deps.sh"
install_missing "${ZORVIK_PACKAGES[@]}"
build "$ZORVIK_ROOT/build"
cd "$ZORVIK_ROOT"
exec "$ZORVIK_ROOT/build/bin/zorvik"
