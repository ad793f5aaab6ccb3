#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the C++ source of the offered code pages' tables, asking the C library's iconv
for each code as platform/IconvCodePage.cpp does at run time, so that no run of the
programs needs a converter module. Run by the build:

    make_code_pages.py OUTPUT.cpp OfferedCodePages.def

for the code pages of the list's rows, by the names iconv is asked for, in its order.

Each code is converted alone, from the initial state, to big-endian UCS-4; a code that
fails, is incomplete, or gives anything but one Unicode scalar value is undefined.
"""
import ctypes
import ctypes.util
import re
import sys

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]
FAILED = ctypes.c_size_t(-1).value


def character(cd, code):
    """The one character of `code`, or None."""
    libc.iconv(cd, None, None, None, None)  # back to the initial shift state
    source = ctypes.create_string_buffer(bytes([code]), 1)
    target = ctypes.create_string_buffer(8)
    in_ptr = ctypes.c_char_p(ctypes.addressof(source))
    out_ptr = ctypes.c_char_p(ctypes.addressof(target))
    in_left, out_left = ctypes.c_size_t(1), ctypes.c_size_t(8)
    result = libc.iconv(cd, ctypes.byref(in_ptr), ctypes.byref(in_left), ctypes.byref(out_ptr),
                        ctypes.byref(out_left))
    if result == FAILED or in_left.value != 0 or 8 - out_left.value != 4:
        return None
    ch = int.from_bytes(target.raw[:4], "big")
    return None if ch > 0x10FFFF or 0xD800 <= ch <= 0xDFFF else ch


def table(name):
    cd = libc.iconv_open(b"UCS-4BE", name.encode())
    if cd is None or cd == FAILED:
        sys.exit(f"make_code_pages.py: iconv cannot convert from {name}: is its module installed?")
    try:
        return [character(cd, code) for code in range(256)]
    finally:
        libc.iconv_close(cd)


def main():
    output, listing = sys.argv[1], sys.argv[2]
    with open(listing, encoding="utf-8") as rows:
        names = re.findall(r'^TRICHROME_CODE_PAGE\("[^"]*", "([^"]*)"', rows.read(), re.M)
    if not names:
        sys.exit(f"make_code_pages.py: no code page in {listing}")
    lines = [
        "// Generated at build time by platform/make_code_pages.py from the C library's iconv;",
        "// not to be edited. The order is OfferedCodePages()'s: " + ", ".join(names) + ".",
        '#include "platform/CodePageTables.h"',
        "",
        "namespace trichrome {",
        "namespace {",
        "constexpr char32_t U = CodePage::kUndefined;",
        "}  // namespace",
        "",
        f"const std::array<std::array<char32_t, 256>, {len(names)}> kCodePageTables = {{{{",
    ]
    for name in names:
        values = ["U" if ch is None else f"0x{ch:04X}" for ch in table(name)]
        lines.append(f"    // {name}")
        lines.append("    {{")
        for row in range(0, 256, 8):
            lines.append("        " + ", ".join(values[row:row + 8]) + ",")
        lines.append("    }},")
    lines += ["}};", "", "}  // namespace trichrome", ""]
    with open(output, "w", encoding="ascii") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
