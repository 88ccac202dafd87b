#!/usr/bin/env bash
# Cross-builds the Qt-free core (platform, net, ink canvas, recognition) and
# its GoogleTest programs for 64-bit Windows with mingw-w64 and runs them
# under wine, headless. FANN comes from Debian's source package (unpacked in
# build/fann-source, which the web build shares), GoogleTest from
# libgtest-dev's sources. Everything else lives in build/windows, so a second
# run only rebuilds what changed.
set -euo pipefail
ZORVIK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ZORVIK_ROOT/scripts/deps.sh"
install_missing g++-mingw-w64-x86-64-posix wine64 "${ZORVIK_FANN_SOURCE_PACKAGES[@]}" libgtest-dev cmake make

OUT=$ZORVIK_ROOT/build/windows
mkdir -p "$OUT"

fetch_fann "$ZORVIK_ROOT/build/fann-source"

echo "== Windows build (mingw-w64) of the core, tests under wine"
cmake -S "$ZORVIK_ROOT/cmake/core" -B "$OUT/core" "${ZORVIK_BUILD_TYPE[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$ZORVIK_ROOT/cmake/mingw-w64-x86_64.cmake" -DFANN_SOURCE_DIR="$ZORVIK_ROOT/build/fann-source" >/dev/null
cmake --build "$OUT/core" -j"$(nproc)" -- --no-print-directory -s

# A wine of our own in the build folder: no display, no noise, no offer to
# install .NET or a browser engine; an American user unless said otherwise.
WINE=$(dpkg -L wine64 | grep '/wine64$' | head -n1)
WINESERVER=$(dpkg -L wine64 | grep '/wineserver64$' | head -n1)
export WINEPREFIX=$OUT/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= LC_ALL=C.UTF-8
trap '"$WINESERVER" -w' EXIT
[ -f "$WINEPREFIX/system.reg" ] || "$WINE" wineboot --init >/dev/null 2>&1
# The tests' folders nested past 260 characters outlast their own removal there.
rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/zorvik-net-*

# Remakes the committed Windows-written network and its outputs.
if [ "${1:-}" = --make-network ]; then
  data=$ZORVIK_ROOT/tests/net/data
  cmake --build "$OUT/core" --target windows_network -- --no-print-directory -s
  (cd "$data" && "$WINE" "$OUT/core/bin/windows_network.exe" windows-crlf.net windows-crlf.outputs)
  exit 0
fi

failed=0
# wine_tests PROGRAM FOLDER [gtest options...]: one whole program, from the folder its tests expect.
wine_tests() {
  local program=$1 folder=$2 log=$OUT/$1-$LC_ALL.log; shift 2
  if (cd "$folder" && ZORVIK_SOURCE_DIR=$ZORVIK_ROOT "$WINE" "$OUT/core/bin/$program.exe" "$@") >"$log" 2>&1; then
    echo "$program ($LC_ALL): $(grep -o '^\[  PASSED  \] [0-9]*' "$log" | grep -o '[0-9]*$') passed, $(grep -c '^\[  SKIPPED \] [^0-9]' "$log") skipped"
  else
    cat "$log"
    echo "$program ($LC_ALL): FAILED under wine"
    failed=1
  fi
}
wine_tests platform_tests "$ZORVIK_ROOT/tests/platform"
# The decimal separator follows the user's regional settings, which wine takes from LC_ALL.
LC_ALL=de_DE.UTF-8 wine_tests platform_tests "$ZORVIK_ROOT/tests/platform" --gtest_filter='LocaleSeparator.*'
# Left out: symbolic links need a privilege on Windows, and the C++ library
# of mingw-w64 does not make them at all.
wine_tests net_tests "$ZORVIK_ROOT/tests/net" --gtest_filter="-ZyxFannSave.SaveWritesThroughSymbolicLinks"
wine_tests recognition_tests "$ZORVIK_ROOT/tests/app"
wine_tests drawing_list_tests "$ZORVIK_ROOT/tests/app"
wine_tests learning_tests "$ZORVIK_ROOT/tests/app"
wine_tests recognition_form_tests "$ZORVIK_ROOT/tests/app"
wine_tests explanation_tests "$ZORVIK_ROOT/tests/app"
exit $failed
