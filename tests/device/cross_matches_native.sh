#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-compiles the handheld's renderer for a 68000 and for an ARM7 (armv4t, ARM and Thumb)
# at every optimisation level from -O0 to -Os and refuses any build that needs a library
# routine (an undefined symbol) or a relocation. Then runs the driver, built for m68k Linux
# and ARM Linux, under qemu-m68k and qemu-arm on every record in RECORDS and requires each
# output to be byte for byte the native driver's.
# Usage: cross_matches_native.sh NATIVE_DRIVER SOURCE_DIR WORK_DIR RECORDS_DIR
# Exit 77 (a skipped test) when a cross compiler or qemu is missing.
set -euo pipefail
native=$1 source=$2 work=$3 records=$4
m68k=m68k-linux-gnu- arm=arm-linux-gnueabi-
for tool in ${m68k}gcc ${m68k}nm ${m68k}objdump ${arm}gcc ${arm}nm ${arm}objdump qemu-m68k qemu-arm; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed; scripts/setup.sh installs gcc-m68k-linux-gnu," \
         "gcc-arm-linux-gnueabi and qemu-user"
    exit 77
  fi
done
mkdir -p "$work"
warnings=(-std=c89 -pedantic -Wall -Wextra -Werror -Wshadow -Wconversion)
# Each target: the tool prefix and the flags. A 68000 has no 32-bit multiply or divide and an
# ARM7 no divide: either would be a library call.
targets=("m68k:$m68k:-m68000" "arm:$arm:-march=armv4t -marm" "thumb:$arm:-march=armv4t -mthumb")
levels=(-O0 -O1 -O2 -O3 -Os)
failed=0
for target in "${targets[@]}"; do
  IFS=: read -r name prefix flags <<<"$target"
  for level in "${levels[@]}"; do
    object="$work/TriChromeDraw-$name$level.o"
    # shellcheck disable=SC2086
    ${prefix}gcc "${warnings[@]}" $flags "$level" -DTC_WITH_FILTER -c "$source/device/TriChromeDraw.c" -o "$object"
    undefined=$(${prefix}nm -u "$object")
    if [ -n "$undefined" ]; then
      echo "FAILED: $name $level calls library routines:" $undefined
      failed=1
    fi
    # No relocation either: no data, constant tables, strings or absolute code addresses that
    # an application without globals could not reach; the code runs wherever it is loaded.
    # R_ARM_V4BX only marks a "bx" for the linker of an armv4 without it; nothing is patched
    # at load time.
    relocations=$(${prefix}objdump -r "$object" | grep -E 'R_(68K|ARM)_' | grep -vc R_ARM_V4BX || true)
    if [ "$relocations" -ne 0 ]; then
      echo "FAILED: $name $level needs $relocations relocations:"
      ${prefix}objdump -r "$object" | grep -E 'R_(68K|ARM)_' | grep -v R_ARM_V4BX
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] || exit 1
echo "no undefined symbol and no relocation: m68k, ARM and Thumb at ${levels[*]}"

mapfile -t files < <(find "$records" -name '*.rec' | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "FAILED: no records in $records"
  exit 1
fi
"$native" "${files[@]}" >"$work/native.out"
# The driver for each CPU, with the renderer at the levels most used and least optimised.
runs=("m68k:$m68k:qemu-m68k:-O2" "m68k:$m68k:qemu-m68k:-Os" "m68k:$m68k:qemu-m68k:-O0"
      "arm:$arm:qemu-arm:-O2" "thumb:$arm:qemu-arm:-Os" "thumb:$arm:qemu-arm:-O0")
for run in "${runs[@]}"; do
  IFS=: read -r name prefix qemu level <<<"$run"
  program="$work/draw_driver-$name$level"
  ${prefix}gcc -std=c89 -pedantic -Wall -Wextra -Werror -O2 -static -DTC_WITH_FILTER -I"$source/device" \
    "$source/tests/device/draw_driver.c" "$work/TriChromeDraw-$name$level.o" -o "$program"
  "$qemu" "$program" "${files[@]}" >"$program.out"
  if ! cmp "$work/native.out" "$program.out"; then
    echo "FAILED: the $name $level output differs from the native output"
    exit 1
  fi
  echo "$name $level under $qemu equals native: $(wc -c <"$work/native.out") bytes over ${#files[@]} records"
done
