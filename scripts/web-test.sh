#!/usr/bin/env bash
# Builds the page and tests it in Debian's chromium, headless, against the
# desktop window and zorvik-recognize of a native build (default build/,
# built with the tests); ends with one line that says passed or FAILED.
#   scripts/web-test.sh [BUILD_DIR [--screenshot FILE] [--number-screenshot FILE]]
set -euo pipefail
ZORVIK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ZORVIK_ROOT/scripts/deps.sh"
install_missing "${ZORVIK_WEB_TEST_PACKAGES[@]}"
ensure_npm
build=$(cd "${1:-$ZORVIK_ROOT/build}" && pwd)
[ $# -gt 0 ] && shift

build_web
# The test's npm packages, exactly as locked; again only when the lock changed.
tests=$ZORVIK_ROOT/tests/web
if ! cmp -s "$tests/package-lock.json" "$tests/node_modules/.zorvik-lock"; then
  (cd "$tests" && npm ci --no-progress --loglevel=error >/dev/null)
  cp "$tests/package-lock.json" "$tests/node_modules/.zorvik-lock"
fi
node "$tests/browser-test.mjs" --site "$ZORVIK_ROOT/build/web" --desktop "$build/bin/zorvik-desktop-drawings" \
  --recognize "$build/bin/zorvik-recognize" --work "$build/web-test" "$@"
