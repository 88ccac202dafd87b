#!/usr/bin/env bash
# Checks what a user builds and installs: a configure without the test
# libraries, the icon's PNGs against its SVG, the desktop entry and the
# AppStream metainfo with their validators, and the Debian package made from a
# build: its fields, its contents, stripped programs, and the installed
# zorvik-recognize run from a folder with no network in it.
#   scripts/package-test.sh [BUILD_DIR]   (default build; built with the tools)
set -euo pipefail
ZORVIK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$ZORVIK_ROOT/build}" && pwd)
id=io.github.zorvik.zorvik
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package-test: $*" >&2; exit 1; }

# With the tests off, nothing may look for GoogleTest, Google Benchmark or Qt Test.
cmake -S "$ZORVIK_ROOT" -B "$scratch/user-build" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$scratch/configure.log" 2>&1 ||
  fail "a configure with BUILD_TESTING=OFF needs a test library: $(grep -A3 'CMake Error' "$scratch/configure.log")"

"$ZORVIK_ROOT/packaging/icons/render.sh" "$scratch/icons"
diff -r "$ZORVIK_ROOT/packaging/icons/hicolor" "$scratch/icons" >/dev/null ||
  fail "the icon's PNGs differ from its SVG: run packaging/icons/render.sh"

# Hints count as faults: a clean entry prints nothing.
hints=$(desktop-file-validate "$ZORVIK_ROOT/packaging/$id.desktop" 2>&1) && [ -z "$hints" ] ||
  fail "desktop-file-validate: $hints"
appstreamcli validate --no-net --pedantic --no-color "$ZORVIK_ROOT/packaging/$id.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$scratch/appstream.log")"

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >cpack.log 2>&1) ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
deb=$(ls "$scratch"/deb/zorvik_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libfann2 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 fonts-ipafont-gothic; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$(sed -n 's/^project(Zorvik VERSION \([0-9.]*\).*/\1/p' "$ZORVIK_ROOT/CMakeLists.txt")" ] ||
  fail "the package's version is not the project's"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's#^\./##' >"$scratch/contents"
expected=(usr/share/zorvik/number_train.net usr/share/zorvik/number_train.rehearsal usr/share/doc/zorvik/copyright
  usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png)
for program in zorvik zorvik-recognize zorvik-diagram zorvik-screenshot zorvik-train; do
  expected+=(usr/bin/$program usr/share/man/man1/$program.1)
done
for file in "${expected[@]}"; do
  grep -qx "$file" "$scratch/contents" || fail "the package lacks $file"
done
# The program alone: headers, libraries and CMake files belong to other components.
! grep -v -E '^usr/(bin|share)/' "$scratch/contents" || fail "the package holds more than the program"

dpkg-deb -x "$deb" "$scratch/root"
# help2man turns what it cannot encode into question marks.
! grep -l '??' "$scratch"/root/usr/share/man/man1/* || fail "a man page lost its non-ASCII text"
for program in "$scratch"/root/usr/bin/*; do
  ! readelf -S "$program" | grep -q '\.debug_' || fail "$(basename "$program") keeps its debug information"
done

# A drawn 1, recognised by the installed tool from a folder with no network in it.
mkdir "$scratch/elsewhere"
cat >"$scratch/elsewhere/one.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="420" height="420">
  <path d="M200 60L215 360" stroke="black" stroke-width="16" stroke-linecap="round"/>
</svg>
SVG
rsvg-convert -b white "$scratch/elsewhere/one.svg" -o "$scratch/elsewhere/one.png"
result=$(cd "$scratch/elsewhere" && LC_ALL=C.UTF-8 "$scratch/root/usr/bin/zorvik-recognize" one.png 2>&1) ||
  fail "the installed zorvik-recognize failed: $result"
[[ "$result" == *"1を描きましたよね？"* ]] || fail "the installed zorvik-recognize did not read the drawn 1: $result"
# Taught as a 7, with the rehearsal drawings installed beside the network (no note that they are missing).
result=$(cd "$scratch/elsewhere" && LC_ALL=C.UTF-8 "$scratch/root/usr/bin/zorvik-recognize" --taught taught.tsv --teach 7 one.png 2>&1) ||
  fail "the installed zorvik-recognize could not teach: $result"
[[ "$result" == *"「7」と覚えました（教えた絵 1 枚）。"$'\n'* && -f "$scratch/elsewhere/taught.tsv" ]] ||
  fail "the installed zorvik-recognize did not teach with its rehearsal drawings: $result"

echo "package-test: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB) validated, inspected and run"
