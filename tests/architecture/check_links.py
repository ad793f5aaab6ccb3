#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Fails when a program holds code of a library it should not link.

trichrome-inspect reads a database back: it needs the format (pdb/) and the preview, not
the conversion service (convert/) or the eye model (quality/). The libraries are static,
so the linker takes from them only the objects a program calls into; one call from the
reader into an object of the converter's brings the service and the whole eye model along.
This lists the program's own symbols with nm and names each that comes from code it must
not carry.

Usage: check_links.py NM PROGRAM
"""

import re
import subprocess
import sys

# Code that the reader must not hold, by its demangled names.
FORBIDDEN = [
    ("the eye model (quality/)", re.compile(r"\btrichrome::quality::")),
    ("the conversion service (convert/)",
     re.compile(r"\btrichrome::(ConvertFont|StageDatabase|StagedDatabase::|ScoreConversion|"
                r"LargestFittingSize|LargestConversionThatFits|LargestSizeThatFits|"
                r"FitsFontDatabase)\b")),
    ("the conversion itself (WriteFont)", re.compile(r"\btrichrome::WriteFont\(")),
]


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    nm, program = argv[1], argv[2]
    listed = subprocess.run([nm, "-C", "--defined-only", program], capture_output=True,
                            text=True, check=True).stdout.splitlines()
    if not any("trichrome::" in line for line in listed):
        print(f"{program}: nm lists none of the program's own functions", file=sys.stderr)
        return 1
    failed = False
    for what, pattern in FORBIDDEN:
        found = [line.split(" ", 2)[-1] for line in listed if pattern.search(line)]
        if found:
            failed = True
            print(f"{program} links {what}: {len(found)} symbols, among them", file=sys.stderr)
            for name in found[:5]:
                print(f"  {name}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
