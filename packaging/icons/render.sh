#!/usr/bin/env bash
# Renders the icon's PNG sizes from its SVG into hicolor/ (committed, so that
# building needs no SVG renderer):   packaging/icons/render.sh [OUTPUT_DIR]
# scripts/package-test.sh renders them again into a scratch folder and
# compares, so a changed SVG cannot ship with stale pictures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/hicolor}
for size in 16 24 32 48 64 128 256 512; do
  mkdir -p "$out/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$here/io.github.zorvik.zorvik.svg" \
    -o "$out/${size}x${size}/apps/io.github.zorvik.zorvik.png"
done
