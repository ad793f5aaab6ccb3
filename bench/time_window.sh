#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the window's start and exit as a user sees them, on a real X server: from launch to
# the main window mapped on screen, and from Ctrl+Q to the process gone; then, with DejaVu
# Sans 24 pt for the eye remembered (so that the window converts it again at start), five
# presses of Up in the size box 40 ms apart and Ctrl+Q at once: from Ctrl+Q to the process
# gone while the conversions run. Last, build/bench/window_flow_bench on the same server: the
# size box's first frame after a key, the event loop's longest block while a conversion
# runs, and the time from the last of five keys to the new font on screen. The map is seen as
# an event (xev on the root window), not by polling: xdotool's --sync waits 500 ms between
# its tries, which rounded every start up past half a second, and a tighter polling loop
# takes the CPU the window needs on a small machine. Uses the X server
# in DISPLAY, or starts Xvfb for the run. Each run has a settings folder of its own, so what
# an earlier run remembered does not change the next.
#   bench/time_window.sh [BUILD] [RUNS]
# Prints each run's figures in milliseconds, then their medians, then the bench's lines.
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
: >"$work/start" && : >"$work/exit" && : >"$work/busy"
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

# The window id of the next top-level window mapped.
next_window() {
  local line=""
  until [[ $line == MapNotify* ]]; do
    read -r -t 10 line <&"${XEV[0]}" || { echo "no window mapped within 10 s" >&2; exit 1; }
  done
  read -r line <&"${XEV[0]}"
  [[ $line =~ window\ (0x[0-9a-f]+) ]] && echo $((BASH_REMATCH[1]))
}

for ((k = 1; k <= runs; k++)); do
  export XDG_CONFIG_HOME="$work/busy$k"
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[Font]\nName=DejaVu Sans\nSize=24\nStyle=0\n\n[Rendering]\nRendering=eye\n' \
    >"$XDG_CONFIG_HOME/Tri Chrome Converter.ini"
  "$window" >/dev/null 2>&1 &
  pid=$!
  id=$(next_window)
  xdotool windowfocus --sync "$id"
  # The start's conversion, then the size box by its mnemonic.
  sleep 1.5
  xdotool key alt+z
  xdotool key --delay 40 Up Up Up Up Up
  t2=$(now_ms)
  xdotool key ctrl+q
  wait "$pid" || true
  pid=""
  t3=$(now_ms)
  echo "run $k: five presses at 24 pt for the eye, then exit $((t3 - t2)) ms"
  echo $((t3 - t2)) >>"$work/busy"
done
echo "median: exit while converting $(median <"$work/busy") ms"
if [ -x "$(dirname "$window")/../bench/window_flow_bench" ]; then
  XDG_CONFIG_HOME="$work/bench" "$(dirname "$window")/../bench/window_flow_bench" 10 16 24 2>/dev/null
fi
