#!/usr/bin/python3
"""Proves the handheld's renderer safe at any address on a 68000.

A 68000 raises an address error on a 16- or 32-bit access at an odd address; qemu-m68k
(even with -cpu m68000) performs such an access without complaint, so a run under it cannot
show the fault. Here the renderer and a freestanding driver (odd_driver.c) are built for a
68000 at every optimisation level and run in Unicorn's 68000 model with a hook on every data
read and write: the record, the text and the pixels sit at odd addresses, surface rows are an
odd number of bytes apart, and any access wider than a byte at an odd address fails the test,
naming the function and the level. Every access the code makes passes through the hook, so
this is exactly the 68000's alignment rule, applied to each access the build really makes
(instruction fetches are always even, and are not data accesses). The builds must also agree
on every result and every pixel.

Usage: odd_address.py DEVICE_DIR WORK_DIR RECORD...
DEVICE_DIR holds TriChromeDraw.c and TriChromeDraw.h. Exit 77 (skipped) without the cross
compiler or python3-unicorn.
"""
import os
import shutil
import struct
import subprocess
import sys

try:
    import unicorn
    from unicorn import m68k_const
except ImportError:
    print("SKIPPED: python3-unicorn is not installed; scripts/setup.sh installs it")
    sys.exit(77)

PREFIX = "m68k-linux-gnu-"
# Every level, and with a 16-bit int (-mshort, as CodeWarrior and prc-tools can build):
# results and pixels must be the same in every build. Only -O0 with -mshort: optimising,
# GCC 12 miscompiles it (a loop over *text++ reads text[65535] for text[-1]).
LEVELS = ["-O0", "-O1", "-O2", "-O3", "-Os", "-O0 -mshort"]
CODE = 0x10000
DATA = 0x200000
DATA_SIZE = 0x100000
STACK = 0x400000
STACK_SIZE = 0x10000
STOP = 0x500000
TEXT = b"The quick \x85brown fox\xe9 \x01ABCD AB\xff D"
WIDTH = 40  # 16-bit pixels; the 32-bit formats use half as many on the same rows


def build(device, work, level):
    """The library at `level`; the driver at -O0 (GCC 12 crashes on it with -mshort when
    optimising), with the same int size."""
    here = os.path.dirname(os.path.abspath(__file__))
    name = os.path.join(work, "odd" + level.replace(" ", ""))
    common = ["-m68000", "-std=c89", "-pedantic", "-Wall", "-Wextra", "-Werror",
              "-ffreestanding", "-I" + device] + [f for f in level.split() if f == "-mshort"]
    gcc = PREFIX + "gcc"
    subprocess.run([gcc] + common + level.split() + [
        "-c", os.path.join(device, "TriChromeDraw.c"), "-o", name + ".lib.o"], check=True)
    subprocess.run([gcc] + common + ["-O0", "-c", os.path.join(here, "odd_driver.c"),
                                     "-o", name + ".driver.o"], check=True)
    out = name + ".elf"
    subprocess.run([gcc] + common + [
        "-nostdlib", "-no-pie", "-static", "-Wl,-e,OddRun", "-Wl,-Ttext=0x%x" % CODE,
        name + ".driver.o", name + ".lib.o", "-lgcc", "-o", out], check=True)
    return out


def symbols(elf):
    listing = subprocess.run([PREFIX + "nm", "-n", elf], check=True, capture_output=True,
                             text=True).stdout
    table = []
    for line in listing.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tT":
            table.append((int(parts[0], 16), parts[2]))
    return table


def function_at(table, pc):
    name = "?"
    for address, symbol in table:
        if address <= pc:
            name = symbol
    return name


def load(uc, elf):
    data = open(elf, "rb").read()
    phoff, = struct.unpack_from(">I", data, 28)
    phentsize, phnum = struct.unpack_from(">HH", data, 42)
    for i in range(phnum):
        kind, offset, vaddr, _, filesz, memsz, _, _ = struct.unpack_from(
            ">8I", data, phoff + i * phentsize)
        if kind != 1 or memsz == 0:  # PT_LOAD only
            continue
        start = vaddr & ~0xFFF
        end = (vaddr + memsz + 0xFFF) & ~0xFFF
        uc.mem_map(start, end - start)
        uc.mem_write(vaddr, data[offset:offset + filesz])


def run(elf, record):
    """Runs OddRun once; returns (faults, results and pixels as bytes)."""
    table = symbols(elf)
    entry = dict((name, address) for address, name in table)["OddRun"]
    uc = unicorn.Uc(unicorn.UC_ARCH_M68K, unicorn.UC_MODE_BIG_ENDIAN)
    uc.ctl_set_cpu_model(m68k_const.UC_CPU_M68K_M68000)
    load(uc, elf)
    uc.mem_map(DATA, DATA_SIZE)
    uc.mem_map(STACK, STACK_SIZE)
    uc.mem_map(STOP, 0x1000)
    # Odd addresses for everything the caller hands over; rows an odd number of bytes apart.
    record_at = DATA + 1
    text_at = (record_at + len(record) + 16) | 1
    row_bytes = WIDTH * 2 + 1
    height = 40
    pixels_at = (text_at + len(TEXT) + 16) | 1
    pixel_bytes = bytes((i * 29 + 7) & 0xFF for i in range(row_bytes * height))
    results_at = (pixels_at + len(pixel_bytes) + 16) & ~3
    uc.mem_write(record_at, record)
    uc.mem_write(text_at, TEXT)
    uc.mem_write(pixels_at, pixel_bytes)
    uc.mem_write(results_at, bytes(4 * 32))
    args = [record_at, len(record), text_at, len(TEXT), pixels_at, WIDTH, height, row_bytes,
            results_at]
    sp = STACK + STACK_SIZE - 256
    frame = struct.pack(">I", STOP) + b"".join(struct.pack(">I", a) for a in args)
    sp -= len(frame)
    uc.mem_write(sp, frame)
    uc.reg_write(m68k_const.UC_M68K_REG_A7, sp)
    faults = []

    def hook(uc, access, address, size, value, user):
        if size > 1 and address & 1:
            pc = uc.reg_read(m68k_const.UC_M68K_REG_PC)
            kind = "write" if access == unicorn.UC_MEM_WRITE else "read"
            faults.append("%d-byte %s at odd address 0x%x, pc 0x%x in %s"
                          % (size, kind, address, pc, function_at(table, pc)))

    uc.hook_add(unicorn.UC_HOOK_MEM_READ | unicorn.UC_HOOK_MEM_WRITE, hook)
    uc.emu_start(entry, STOP, count=50000000)
    if uc.reg_read(m68k_const.UC_M68K_REG_PC) != STOP:
        faults.append("did not return")
    results = bytes(uc.mem_read(results_at, 4 * 32))
    pixels = bytes(uc.mem_read(pixels_at, len(pixel_bytes)))
    if results[:4] != bytes(4):
        faults.append("the record did not pass TcCheckFont")
    if pixels == pixel_bytes:
        faults.append("nothing was drawn")
    return faults, results + pixels


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    device, work, records = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not shutil.which(PREFIX + "gcc"):
        print("SKIPPED: %sgcc is not installed; scripts/setup.sh installs gcc-m68k-linux-gnu"
              % PREFIX)
        return 77
    os.makedirs(work, exist_ok=True)
    failed = False
    for path in records:
        record = open(path, "rb").read()
        reference = None
        for level in LEVELS:
            faults, state = run(build(device, work, level), record)
            name = os.path.basename(path) + " " + level
            for fault in faults[:5]:
                print("FAILED: %s: %s" % (name, fault))
            if len(faults) > 5:
                print("FAILED: %s: %d more odd accesses" % (name, len(faults) - 5))
            if reference is None:
                reference = state
            elif state != reference:
                print("FAILED: %s: results or pixels differ from %s" % (name, LEVELS[0]))
                faults.append("differs")
            if not faults:
                print("%s: no access wider than a byte at an odd address" % name)
            failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
