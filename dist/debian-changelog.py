# SPDX-License-Identifier: MIT
"""Writes the Debian package's changelog from CHANGELOG.md, compressed as Debian keeps it.

Usage: debian-changelog.py CHANGELOG.md PACKAGE MAINTAINER OUT.gz

Each released section ("## [0.1.0] - 2026-12-15") becomes one entry, newest first, its
groups ("### Added") as headings over their items, wrapped to 80 columns, and signed by
MAINTAINER at midnight UTC of the release's day; the Unreleased section is left out. The
gzip stream carries no name or time, so that every build writes the same bytes.
"""

import datetime
import gzip
import re
import sys
import textwrap

RELEASE = re.compile(r"^## \[(?P<version>[^]]+)\] - (?P<date>\d{4}-\d{2}-\d{2})\s*$")
WIDTH = 80


def plain(markdown):
    """An item's text without Markdown: links as their text, no backticks or emphasis."""
    text = re.sub(r"\[([^]]*)\]\([^)]*\)", r"\1", markdown)
    return text.replace("`", "").replace("**", "")


def releases(lines):
    """(version, date, [(group, [item, ...]), ...]) for each released section, in order."""
    found, items, current = [], None, None
    for line in lines:
        if line.startswith("## "):
            match = RELEASE.match(line)
            items, current = None, None
            if match:
                found.append((match["version"], match["date"], []))
                items = found[-1][2]
        elif items is None:
            continue
        elif line.startswith("### "):
            items.append((line[4:].strip(), []))
            current = None
        elif line.startswith("- ") and items:
            items[-1][1].append(line[2:].strip())
            current = items[-1][1]
        elif line.startswith("  ") and line.strip() and current:
            current[-1] += " " + line.strip()
    return found


def entry(package, maintainer, version, date, groups):
    day = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
    lines = [f"{package} ({version}) unstable; urgency=medium", ""]
    for group, items in groups:
        lines.append(f"  {group}:")
        for item in items:
            lines += textwrap.wrap(plain(item), WIDTH, initial_indent="  * ",
                                   subsequent_indent="    ", break_on_hyphens=False)
    lines += ["", f" -- {maintainer}  {day.strftime('%a, %d %b %Y %H:%M:%S +0000')}", ""]
    return "\n".join(lines) + "\n"


def main():
    source, package, maintainer, out = sys.argv[1:5]
    with open(source, encoding="utf-8") as file:
        found = releases(file.read().splitlines())
    if not found:
        sys.exit(f"{source} has no released section")
    text = "\n".join(entry(package, maintainer, *release).rstrip("\n") + "\n"
                     for release in found)
    with open(out, "wb") as raw, gzip.GzipFile(filename="", mode="wb", fileobj=raw,
                                                compresslevel=9, mtime=0) as zipped:
        zipped.write(text.encode("utf-8"))


if __name__ == "__main__":
    main()
