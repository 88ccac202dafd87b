# Sourced by run.sh and test.sh: installs the Debian packages the build needs,
# only those that are missing, quietly, so a second run costs nothing.
set -euo pipefail

ZORVIK_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libfann-dev
  libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic
  locales
  clang-14 libclang-rt-14-dev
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

build() { # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S "$ZORVIK_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)" -- --no-print-directory -s
}
