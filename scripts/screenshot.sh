#!/usr/bin/env bash
# Development aid: starts DovraMain on a virtual display with a fresh data
# root and saves a picture of the screen.
#   scripts/screenshot.sh OUT.png [BUILD_DIR] [extra program arguments...]
# e.g. scripts/screenshot.sh /tmp/main.png build --open-side-panel
set -euo pipefail
OUT="${1:?usage: screenshot.sh OUT.png [BUILD_DIR] [args...]}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${2:-$ROOT/build}"
shift; [ $# -gt 0 ] && shift
WAIT="${DOVRA_SCREENSHOT_WAIT:-4}"
export LANG=C.UTF-8

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# DOVRA_SCREENSHOT_DATA_ROOT: use a prepared data root (e.g. with sample rows).
export DOVRA_DATA_ROOT="${DOVRA_SCREENSHOT_DATA_ROOT:-$WORK/data}"
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$BUILD/DovraAdmin" init-data "$DOVRA_DATA_ROOT" >/dev/null

OUT_ABS="$(cd "$(dirname "$OUT")" && pwd)/$(basename "$OUT")"
export WAIT OUT_ABS
xvfb-run -a -s "-screen 0 1400x800x24" bash -c '
  "$0" "$@" &
  pid=$!
  sleep "$WAIT"
  import -window root "$OUT_ABS"
  kill "$pid" 2>/dev/null || true
  sleep 1
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' "$BUILD/DovraMain" "$@"
echo "saved $OUT_ABS"
