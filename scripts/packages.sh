# Debian 12 packages the program and its tests need (sourced by run and test).
DOVRA_PACKAGES="g++ cmake ninja-build ccache pkg-config make
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins
  qt6-translations-l10n
  firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libminizip-dev zlib1g-dev libpcre2-dev libjpeg-dev libcurl4-openssl-dev
  libssl-dev
  libgtest-dev python3 python3-pyftpdlib
  fonts-ipafont fonts-ipafont-gothic fonts-ipafont-mincho
  xvfb xauth poppler-utils ca-certificates locales"

# The packages of DOVRA_PACKAGES that are not installed, one line.
dovra_missing_packages() {
  local missing=""
  for p in $DOVRA_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "${missing# }"
}

# Installs the missing packages. Nothing is asked of apt when none is
# missing; a user other than root is told what is missing and how to
# install it instead (apt's lock needs root).
dovra_install_packages() {
  local missing
  missing="$(dovra_missing_packages)"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" != "0" ]; then
    {
      echo "These packages are missing: $missing"
      echo "Install them as root, then run this command again:"
      echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing"
    } >&2
    return 1
  fi
  echo "installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  # The Firebird server package is installed for the tests and for offices
  # that run it (README); its install must not start it: a server on the
  # default port would take over every "Localhost:" connection of this machine.
  local policy=/usr/sbin/policy-rc.d made=""
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' > "$policy" && chmod +x "$policy" && made=1
  fi
  apt-get update -qq
  apt-get install -y --no-install-recommends $missing
  if [ -n "$made" ]; then rm -f "$policy"; fi
}

dovra_build() {
  local type="$1" dir="$2"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  # Paths relative to the checkout, so that another clone reuses the cache.
  export CCACHE_BASEDIR="$DOVRA_ROOT" CCACHE_NOHASHDIR=1
  cmake -S "$DOVRA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
