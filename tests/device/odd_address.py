#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Proves the handheld's renderer safe at any address on a 68000 and an ARM7.

A 68000 raises an address error on a 16- or 32-bit access at an odd address, and an ARM7
(armv4t) gives unpredictable results for a 16-bit access that is not on an even address or
a 32-bit one that is not on a multiple of 4. qemu-m68k (even with -cpu m68000) and qemu-arm
perform such accesses without complaint, so a run under them cannot show the fault. Here
the renderer and a freestanding driver (odd_driver.c) are built for each CPU at every
optimisation level and run in Unicorn's model of the CPU with a hook on every data read and
write: the record, the text and the pixels sit at odd addresses, surface rows are an odd
number of bytes apart, and any access that breaks the CPU's rule fails the test, naming the
function and the level. Every access the code makes passes through the hook, so this is
the CPU's own alignment rule applied to each access the build really makes (instruction
fetches are aligned and are not data accesses). The builds of one CPU must also agree on
every result and every pixel.

Usage: odd_address.py DEVICE_DIR WORK_DIR RECORD...
DEVICE_DIR holds TriChromeDraw.c and TriChromeDraw.h. Exit 77 (skipped) without the cross
compilers or python3-unicorn.
"""
import os
import shutil
import struct
import subprocess
import sys

try:
    import unicorn
    from unicorn import arm_const, m68k_const
except ImportError:
    print("SKIPPED: python3-unicorn is not installed; scripts/setup.sh installs it")
    sys.exit(77)

LEVELS = ["-O0", "-O1", "-O2", "-O3", "-Os"]


class Cpu:
    """How to build for a CPU, run a call on it and tell an access it faults on."""

    def __init__(self, name, prefix, flags, levels):
        self.name, self.prefix, self.flags, self.levels = name, prefix, flags, levels


# The 68000 also with a 16-bit int (-mshort, as CodeWarrior and prc-tools can build): only at
# -O0, since optimising GCC 12 miscompiles it (a loop over *text++ reads text[65535] for
# text[-1]). The ARM driver is ARM code; the library ARM or Thumb, at the levels most used
# and the least optimised, to keep the run short.
CPUS = [
    Cpu("68000", "m68k-linux-gnu-", ["-m68000"], LEVELS + ["-O0 -mshort"]),
    Cpu("ARM", "arm-linux-gnueabi-", ["-march=armv4t", "-marm"], ["-O0", "-O2", "-Os"]),
    Cpu("Thumb", "arm-linux-gnueabi-", ["-march=armv4t", "-mthumb"], ["-O0", "-O2", "-Os"]),
]
CODE = 0x10000
DATA = 0x200000
DATA_SIZE = 0x100000
STACK = 0x400000
STACK_SIZE = 0x10000
STOP = 0x500000
TEXT = b"The quick \x85brown fox\xe9 \x01ABCD AB\xff D"
WIDTH = 40  # 16-bit pixels; the 32-bit formats use half as many on the same rows


def is_m68k(cpu):
    return cpu.name == "68000"


def build(cpu, device, work, level):
    """The library at `level`; the driver at -O0 (GCC 12 crashes on it with -mshort when
    optimising) with the same int size, as ARM code on an ARM."""
    here = os.path.dirname(os.path.abspath(__file__))
    name = os.path.join(work, "odd-" + cpu.name + level.replace(" ", ""))
    common = ["-std=c89", "-pedantic", "-Wall", "-Wextra", "-Werror", "-ffreestanding",
              "-DTC_WITH_FILTER", "-I" + device] + [f for f in level.split() if f == "-mshort"]
    driver_flags = ["-m68000"] if is_m68k(cpu) else ["-march=armv4t", "-marm"]
    gcc = cpu.prefix + "gcc"
    subprocess.run([gcc] + cpu.flags + common + level.split() + [
        "-c", os.path.join(device, "TriChromeDraw.c"), "-o", name + ".lib.o"], check=True)
    subprocess.run([gcc] + driver_flags + common + ["-O0", "-c", os.path.join(here, "odd_driver.c"),
                                                    "-o", name + ".driver.o"], check=True)
    out = name + ".elf"
    subprocess.run([gcc] + driver_flags + common + [
        "-nostdlib", "-no-pie", "-static", "-Wl,--build-id=none", "-Wl,-e,OddRun",
        "-Wl,-Ttext=0x%x" % CODE,
        name + ".driver.o", name + ".lib.o", "-lgcc", "-o", out], check=True)
    return out


def symbols(cpu, elf):
    listing = subprocess.run([cpu.prefix + "nm", "-n", elf], check=True, capture_output=True,
                             text=True).stdout
    table = []
    for line in listing.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tT":
            table.append((int(parts[0], 16) & ~1, parts[2]))  # a Thumb symbol's bit 0 set
    return sorted(table)


def function_at(table, pc):
    name = "?"
    for address, symbol in table:
        if address <= pc:
            name = symbol
    return name


def load(uc, elf):
    data = open(elf, "rb").read()
    order = ">" if data[5] == 2 else "<"
    phoff, = struct.unpack_from(order + "I", data, 28)
    phentsize, phnum = struct.unpack_from(order + "HH", data, 42)
    for i in range(phnum):
        kind, offset, vaddr, _, filesz, memsz, _, _ = struct.unpack_from(
            order + "8I", data, phoff + i * phentsize)
        if kind != 1 or memsz == 0:  # PT_LOAD only
            continue
        start = vaddr & ~0xFFF
        end = (vaddr + memsz + 0xFFF) & ~0xFFF
        uc.mem_map(start, end - start)
        uc.mem_write(vaddr, data[offset:offset + filesz])


def faults_on(cpu, address, size):
    """Whether the CPU faults on (or mishandles) a data access of `size` bytes there."""
    if is_m68k(cpu):
        return size > 1 and address & 1
    return (size == 2 and address & 1) or (size >= 4 and address & 3)


def run(cpu, elf, record):
    """Runs OddRun once; returns (faults, results and pixels as bytes)."""
    table = symbols(cpu, elf)
    entry = dict((name, address) for address, name in table)["OddRun"]
    if is_m68k(cpu):
        uc = unicorn.Uc(unicorn.UC_ARCH_M68K, unicorn.UC_MODE_BIG_ENDIAN)
        uc.ctl_set_cpu_model(m68k_const.UC_CPU_M68K_M68000)
        pc_register = m68k_const.UC_M68K_REG_PC
    else:
        uc = unicorn.Uc(unicorn.UC_ARCH_ARM, unicorn.UC_MODE_ARM)
        pc_register = arm_const.UC_ARM_REG_PC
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
    if is_m68k(cpu):
        # Every argument on the stack above the return address.
        frame = b"".join(struct.pack(">I", a) for a in [STOP] + args)
        sp -= len(frame)
        uc.mem_write(sp, frame)
        uc.reg_write(m68k_const.UC_M68K_REG_A7, sp)
    else:
        # The first four in r0-r3, the rest on the stack; the return address in lr.
        for register, value in zip([arm_const.UC_ARM_REG_R0, arm_const.UC_ARM_REG_R1,
                                    arm_const.UC_ARM_REG_R2, arm_const.UC_ARM_REG_R3], args):
            uc.reg_write(register, value)
        frame = b"".join(struct.pack("<I", a) for a in args[4:])
        sp -= len(frame)
        uc.mem_write(sp, frame)
        uc.reg_write(arm_const.UC_ARM_REG_SP, sp)
        uc.reg_write(arm_const.UC_ARM_REG_LR, STOP)
    faults = []

    def hook(uc, access, address, size, value, user):
        if faults_on(cpu, address, size):
            pc = uc.reg_read(pc_register)
            kind = "write" if access == unicorn.UC_MEM_WRITE else "read"
            faults.append("%d-byte %s at address 0x%x, pc 0x%x in %s"
                          % (size, kind, address, pc, function_at(table, pc)))

    uc.hook_add(unicorn.UC_HOOK_MEM_READ | unicorn.UC_HOOK_MEM_WRITE, hook)
    uc.emu_start(entry, STOP, count=50000000)
    if uc.reg_read(pc_register) != STOP:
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
    for cpu in CPUS:
        for tool in ("gcc", "nm"):
            if not shutil.which(cpu.prefix + tool):
                print("SKIPPED: %s%s is not installed; scripts/setup.sh installs it"
                      % (cpu.prefix, tool))
                return 77
    os.makedirs(work, exist_ok=True)
    failed = False
    for cpu in CPUS:
        programs = [build(cpu, device, work, level) for level in cpu.levels]
        for path in records:
            record = open(path, "rb").read()
            reference = None
            for level, program in zip(cpu.levels, programs):
                faults, state = run(cpu, program, record)
                name = "%s %s %s" % (os.path.basename(path), cpu.name, level)
                for fault in faults[:5]:
                    print("FAILED: %s: %s" % (name, fault))
                if len(faults) > 5:
                    print("FAILED: %s: %d more misaligned accesses" % (name, len(faults) - 5))
                if reference is None:
                    reference = state
                elif state != reference:
                    print("FAILED: %s: results or pixels differ from %s" % (name, cpu.levels[0]))
                    faults.append("differs")
                if not faults:
                    print("%s: no misaligned access" % name)
                failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
