# Sourced by run.sh and test.sh: installs the Debian packages the build needs,
# only those that are missing, quietly, so a second run costs nothing.
set -euo pipefail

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

# configure DIR [cmake options...]
configure() {
  local dir=$1; shift
  cmake -S "$ZORVIK_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# build DIR [cmake options...]: everything, the tests included.
build() {
  configure "$@" -DBUILD_TESTING=ON
  cmake --build "$1" -j"$(nproc)" -- --no-print-directory -s
}
