#!/usr/bin/env bash
# Times the window's start and exit as a user sees them, on a real X server: from launch to
# the main window mapped on screen, and from Ctrl+Q to the process gone. Uses the X server
# in DISPLAY, or starts Xvfb for the run. Each run has a settings folder of its own, so what
# an earlier run remembered does not change the next.
#   bench/time_window.sh [BUILD] [RUNS]
# Prints each run's two figures in milliseconds, then their medians.
set -euo pipefail
build="${1:-build}"
runs="${2:-10}"
window="$(cd "$build" && pwd)/app/trichrome-window"
work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:73
  Xvfb "$DISPLAY" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
fi

now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

: >"$work/start" && : >"$work/exit"
for ((k = 1; k <= runs; k++)); do
  export XDG_CONFIG_HOME="$work/config$k"
  t0=$(now_ms)
  "$window" >/dev/null 2>&1 &
  pid=$!
  id=$(xdotool search --sync --onlyvisible --pid "$pid" --name '^Trichrome Converter$' | head -1)
  t1=$(now_ms)
  xdotool windowfocus --sync "$id"
  t2=$(now_ms)
  xdotool key ctrl+q
  wait "$pid" || true
  t3=$(now_ms)
  echo "run $k: start $((t1 - t0)) ms, exit $((t3 - t2)) ms"
  echo $((t1 - t0)) >>"$work/start"
  echo $((t3 - t2)) >>"$work/exit"
done
echo "median: start $(median <"$work/start") ms, exit $(median <"$work/exit") ms"
