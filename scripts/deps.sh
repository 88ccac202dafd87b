# Sourced by run.sh and test.sh: installs the Debian packages the build needs,
# only those that are missing, quietly, so a second run costs nothing.
set -euo pipefail
source "$ZORVIK_ROOT/scripts/fann-source.sh"

# What building and starting the program needs (scripts/run.sh).
ZORVIK_RUN_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libfann-dev
  fonts-ipafont-gothic
)

# All that the tests need besides (scripts/test.sh, scripts/fuzz.sh): the test
# and benchmark libraries, the locales, clang for fuzzing, and the tools that
# make and check the man pages, the icon, the desktop files and the package.
ZORVIK_PACKAGES=(
  "${ZORVIK_RUN_PACKAGES[@]}"
  libgtest-dev libbenchmark-dev
  locales
  clang-14 libclang-rt-14-dev
  help2man librsvg2-bin desktop-file-utils appstream dpkg-dev file
)

# What building and serving the page needs (scripts/web.sh): Debian's
# emscripten, whose JavaScript optimiser needs acorn, and node for the server.
# Emscripten's system libraries come prebuilt in its package, so its first
# run builds nothing into a cache.
ZORVIK_WEB_PACKAGES=(cmake make emscripten node-acorn nodejs "${ZORVIK_FANN_SOURCE_PACKAGES[@]}")

# And what the browser test needs besides (scripts/web-test.sh): chromium,
# driven headless through npm's puppeteer-core, which downloads no browser.
ZORVIK_WEB_TEST_PACKAGES=("${ZORVIK_WEB_PACKAGES[@]}" chromium)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The tests read and write networks under these locales, one of them with a decimal comma.
ensure_locales() {
  local want=(de_DE.UTF-8 fr_FR.UTF-8 ja_JP.UTF-8) missing=()
  for l in "${want[@]}"; do
    locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || missing+=("$l")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for l in "${missing[@]}"; do
    grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  done
  $sudo locale-gen >/dev/null
}

# Optimised, with debug information of line tables only: enough for every
# backtrace and sanitizer report, and it builds a fifth faster than full.
ZORVIK_BUILD_TYPE=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")

# configure DIR [cmake options...]
configure() {
  local dir=$1; shift
  cmake -S "$ZORVIK_ROOT" -B "$dir" "${ZORVIK_BUILD_TYPE[@]}" "$@" >/dev/null
}

# build DIR [cmake options...]: everything, the tests included.
build() {
  configure "$@" -DBUILD_TESTING=ON
  cmake --build "$1" -j"$(nproc)" -- --no-print-directory -s
}

# npm, when the node installed lacks it (Debian packages it apart from node).
ensure_npm() {
  command -v npm >/dev/null || install_missing npm
}

# build_web: the page (module, script, network and the page's own files)
# into build/web; emscripten builds in build/web-build.
build_web() {
  fetch_fann "$ZORVIK_ROOT/build/fann-source"
  # emcc's JavaScript optimiser finds Debian's acorn here.
  export NODE_PATH=/usr/share/nodejs
  local log=$ZORVIK_ROOT/build/web-build.log
  mkdir -p "$ZORVIK_ROOT/build"
  # Quiet unless it fails: the page's address is to be the first thing printed.
  if ! { emcmake cmake -S "$ZORVIK_ROOT/cmake/web" -B "$ZORVIK_ROOT/build/web-build" -DCMAKE_BUILD_TYPE=Release \
           -DFANN_SOURCE_DIR="$ZORVIK_ROOT/build/fann-source" -DZORVIK_WEB_SITE="$ZORVIK_ROOT/build/web" &&
         cmake --build "$ZORVIK_ROOT/build/web-build" -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "The page's build failed (its log: $log)" >&2
    return 1
  fi
}
