#!/usr/bin/env bash
# Cross-compiles the handheld's renderer for a 68000 and its driver for m68k Linux, runs the
# driver under qemu-m68k on every record in RECORDS and requires its output to be byte for
# byte the native driver's. Also refuses a renderer that needs any library routine or any
# relocation.
# Usage: m68k_matches_native.sh NATIVE_DRIVER SOURCE_DIR WORK_DIR RECORDS_DIR
# Exit 77 (a skipped test) when the cross compiler or qemu-m68k is missing.
set -euo pipefail
native=$1 source=$2 work=$3 records=$4
prefix=m68k-linux-gnu-
for tool in ${prefix}gcc ${prefix}nm ${prefix}objdump ${prefix}size qemu-m68k; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed; scripts/setup.sh installs gcc-m68k-linux-gnu and qemu-user"
    exit 77
  fi
done
mkdir -p "$work"
flags=(-std=c89 -pedantic -Wall -Wextra -Werror -O2)
# The handheld's CPU is a 68000: no 32-bit multiply or divide instruction.
${prefix}gcc "${flags[@]}" -m68000 -c "$source/device/TriChromeDraw.c" -o "$work/TriChromeDraw.o"
undefined=$(${prefix}nm -u "$work/TriChromeDraw.o")
if [ -n "$undefined" ]; then
  echo "FAILED: the renderer calls library routines:"
  echo "$undefined"
  exit 1
fi
# No relocation either: no data, constant tables or strings that an application without
# globals could not reach; the code runs wherever it is loaded.
relocations=$(${prefix}objdump -r "$work/TriChromeDraw.o" | grep -c R_68K || true)
if [ "$relocations" -ne 0 ]; then
  echo "FAILED: the renderer's code needs $relocations relocations"
  exit 1
fi
${prefix}size "$work/TriChromeDraw.o"
${prefix}gcc "${flags[@]}" -static -I"$source/device" "$source/tests/device/draw_driver.c" \
  "$work/TriChromeDraw.o" -o "$work/draw_driver_m68k"

mapfile -t files < <(find "$records" -name '*.rec' | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "FAILED: no records in $records"
  exit 1
fi
"$native" "${files[@]}" >"$work/native.out"
qemu-m68k "$work/draw_driver_m68k" "${files[@]}" >"$work/m68k.out"
if ! cmp "$work/native.out" "$work/m68k.out"; then
  echo "FAILED: the m68k output differs from the native output"
  exit 1
fi
echo "m68k output equals native: $(wc -c <"$work/native.out") bytes over ${#files[@]} records"
