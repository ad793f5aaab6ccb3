#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the window's start and exit as a user sees them, on a real X server: from launch to
# the main window mapped on screen, and from Ctrl+Q to the process gone. The map is seen as
# an event (xev on the root window), not by polling: xdotool's --sync waits 500 ms between
# its tries, which rounded every start up past half a second, and a tighter polling loop
# takes the CPU the window needs on a small machine. Uses the X server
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
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  [ -n "${XEV_PID:-}" ] && kill "$XEV_PID" 2>/dev/null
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

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# Structure events of the root window, one line at a time as they come.
coproc XEV { exec stdbuf -oL xev -root -event substructure 2>/dev/null; }
sleep 0.3
: >"$work/start" && : >"$work/exit"
for ((k = 1; k <= runs; k++)); do
  export XDG_CONFIG_HOME="$work/config$k"
  t0=$(now_ms)
  "$window" >/dev/null 2>&1 &
  pid=$!
  # The first top-level window mapped: "MapNotify event, ..." then "event ..., window ID,".
  line=""
  until [[ $line == MapNotify* ]]; do
    read -r -t 10 line <&"${XEV[0]}" || { echo "no window mapped within 10 s" >&2; exit 1; }
  done
  t1=$(now_ms)
  read -r line <&"${XEV[0]}"
  [[ $line =~ window\ (0x[0-9a-f]+) ]] && id=$((BASH_REMATCH[1]))
  xdotool windowfocus --sync "$id"
  t2=$(now_ms)
  xdotool key ctrl+q
  wait "$pid" || true
  pid=""
  t3=$(now_ms)
  echo "run $k: start $((t1 - t0)) ms, exit $((t3 - t2)) ms"
  echo $((t1 - t0)) >>"$work/start"
  echo $((t3 - t2)) >>"$work/exit"
done
echo "median: start $(median <"$work/start") ms, exit $(median <"$work/exit") ms"
