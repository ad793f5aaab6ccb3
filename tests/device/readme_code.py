#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Every C block that device/README.md shows is a verbatim piece of the example's sources, so
the code a reader copies is the code that is compiled (with prc-tools, for the application)
and tested (TriChromePage.c, in the device tests).

readme_code.py README SOURCE..."""
import re
import sys


def main():
    readme, sources = sys.argv[1], sys.argv[2:]
    text = open(readme, encoding="utf-8").read()
    code = {path: open(path, encoding="utf-8").read() for path in sources}
    blocks = re.findall(r"^```c\n(.*?)^```", text, re.S | re.M)
    if not blocks:
        print("no C block in " + readme)
        return 1
    failed = 0
    for block in blocks:
        if not any(block in source for source in code.values()):
            failed += 1
            first = block.strip().splitlines()[0]
            print("not in the example's sources: the block starting " + repr(first))
    print("%d of %d C blocks found in the example" % (len(blocks) - failed, len(blocks)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
