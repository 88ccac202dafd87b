#!/usr/bin/env bash
# Installs what the page needs, builds it into build/web/ and serves it on
# 127.0.0.1 until stopped; the page's address is the first line printed.
#   scripts/web.sh [PORT]   (default: any free port)
set -euo pipefail
ZORVIK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ZORVIK_ROOT/scripts/deps.sh"
install_missing "${ZORVIK_WEB_PACKAGES[@]}"
build_web
exec node "$ZORVIK_ROOT/web/serve.mjs" "$ZORVIK_ROOT/build/web" "${1:-0}"
