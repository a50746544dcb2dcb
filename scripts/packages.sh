# Debian 12 packages of the program (sourced by run, test and sanitize).
#
# DOVRA_RUN_PACKAGES: what building and running the program needs (the run
# command checks these). DOVRA_TEST_PACKAGES: what only the tests need on
# top of them (GoogleTest, the local FTP and Firebird servers the tests
# start, PDF rendering, the virtual display and its window manager, xdotool
# through which the tests on it click and type as a user does, Qt's
# private headers through which the widget tests hand input to the windows
# as the window system does); the test command checks both.
DOVRA_RUN_PACKAGES="g++ cmake ninja-build ccache lld pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins
  qt6-translations-l10n libxcb1-dev
  firebird-dev firebird3.0-server-core firebird3.0-utils
  libminizip-dev zlib1g-dev libpcre2-dev libjpeg-dev libcurl4-openssl-dev
  libssl-dev
  fonts-ipafont fonts-ipafont-gothic fonts-ipafont-mincho ca-certificates"
DOVRA_TEST_PACKAGES="libgtest-dev python3 python3-pyftpdlib firebird3.0-server
  xvfb xauth openbox xdotool poppler-utils qt6-base-private-dev"

# The packages of the given list (default: DOVRA_RUN_PACKAGES) that are not
# installed, in the list's order, on one line. One dpkg-query for the list.
dovra_missing_packages() {
  local list="${*:-$DOVRA_RUN_PACKAGES}"
  # dpkg-query fails when a package was never installed on this machine; its
  # output still lists the others, and the awk below names the missing ones.
  # shellcheck disable=SC2086
  { dpkg-query -W -f='${Package} ${Status}\n' $list 2>/dev/null || true; } |
    awk -v want="$list" '
      $2 == "install" && $3 == "ok" && $4 == "installed" { have[$1] = 1 }
      END {
        n = split(want, w, /[ \t\n]+/); out = ""
        for (i = 1; i <= n; i++) if (w[i] != "" && !(w[i] in have)) out = out (out == "" ? "" : " ") w[i]
        print out
      }'
}

# Whether this user may install through sudo: sudo is there and the user is
# in an administrators' group or may use it without a password.
dovra_may_sudo() {
  command -v sudo >/dev/null 2>&1 || return 1
  case " $(id -nG 2>/dev/null) " in *" sudo "*|*" admin "*|*" wheel "*) return 0 ;; esac
  sudo -n true >/dev/null 2>&1
}

# Installs the missing packages of the given list (default:
# DOVRA_RUN_PACKAGES). Nothing is asked of apt when none is missing; a user
# other than root is told what is missing and how to install it instead
# (apt's lock needs root).
dovra_install_packages() {
  local missing
  missing="$(dovra_missing_packages "$@")"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" != "0" ]; then
    local cmd="apt-get update && apt-get install -y --no-install-recommends $missing"
    {
      echo "These packages are missing: $missing"
      echo "Install them, then run this command again. As root:"
      echo "  $cmd"
      echo "or from this shell (asks for root's password):"
      echo "  su -c '$cmd'"
      if dovra_may_sudo; then
        echo "or with sudo:"
        echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing"
      fi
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
  # shellcheck disable=SC2086
  apt-get install -y --no-install-recommends $missing
  if [ -n "$made" ]; then rm -f "$policy"; fi
}

# Configures (when needed) and builds. dovra_build TYPE DIR [TARGET...]:
# without targets everything is built and the build is always configured
# again (so that packages installed since are found); with targets only
# those are built, and an existing build of the same type is not configured
# again (the build itself re-runs the configuration when a build file changed).
dovra_build() {
  local type="$1" dir="$2"
  shift 2
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  # Paths relative to the checkout, so that another clone reuses the cache.
  export CCACHE_BASEDIR="$DOVRA_ROOT" CCACHE_NOHASHDIR=1
  if [ $# -eq 0 ] || [ ! -f "$dir/build.ninja" ] ||
     ! grep -qx "CMAKE_BUILD_TYPE:STRING=$type" "$dir/CMakeCache.txt" 2>/dev/null; then
    cmake -S "$DOVRA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
          -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
  fi
  if [ $# -eq 0 ]; then
    cmake --build "$dir" -j "$(nproc)"
  else
    # Ninja itself: it checks an up-to-date build faster than cmake --build.
    ninja -C "$dir" -j "$(nproc)" "$@"
  fi
}
