# SPDX-License-Identifier: MIT
# Sourced by the bench scripts: the wall time of one run of a command, from bash's own
# clock, so that timing starts no process of its own. Needs LC_ALL=C for the decimal point
# in EPOCHREALTIME.

# Runs the command with its output thrown away; its wall time in microseconds goes into
# $elapsed_us.
time_once() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  elapsed_us=$((${end/./} - ${start/./}))
}
