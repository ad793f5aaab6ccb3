# SPDX-License-Identifier: MIT
"""Checks a manual page against its program's --help, both ways.

Usage: check_manpage.py PROGRAM PAGE

Every option entry that --help lists ("  -f, --font FAMILY", "      --dpi N") must have an
entry under the page's OPTIONS section (a .TP tag naming the same short and long names),
and every entry there must still be in --help, so that the two cannot drift apart. The
page must also have the sections a reader looks for and format without groff warnings.
"""

import os
import re
import shutil
import subprocess
import sys

# An option entry of --help: indented, a short name and/or a long one, at the line's start.
HELP_ENTRY = re.compile(r"^ {1,8}(-[A-Za-z0-9](?![\w-]))?(?:,\s*)?(--[a-z0-9][a-z0-9-]*)?")
NAME = re.compile(r"(?<![\w-])(--[a-z0-9][a-z0-9-]*|-[A-Za-z0-9](?![\w-]))")
REQUIRED_SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "EXAMPLES"]


def help_entries(program):
    run = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=60,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if run.returncode != 0:
        sys.exit(f"{program} --help exited with {run.returncode}: {run.stderr}")
    entries = set()
    for line in run.stdout.splitlines():
        match = HELP_ENTRY.match(line)
        if match and (match.group(1) or match.group(2)):
            entries.add(frozenset(n for n in match.groups() if n))
    if not entries:
        sys.exit(f"{program} --help lists no options")
    return entries


def plain(roff):
    """A roff line as text: no macro name, no font escapes, no quotes, plain hyphens."""
    text = re.sub(r"^\.\w+\s*", "", roff)
    text = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", text)
    return text.replace("\\-", "-").replace('"', "")


def page_sections(lines):
    sections, current = {}, None
    for line in lines:
        if line.startswith(".SH"):
            current = plain(line).strip()
            sections[current] = []
        elif current:
            sections[current].append(line)
    return sections


def page_entries(option_lines):
    entries = set()
    for k, line in enumerate(option_lines[:-1]):
        if line.strip() == ".TP":
            names = NAME.findall(plain(option_lines[k + 1]))
            if names:
                entries.add(frozenset(names))
    return entries


def show(entries):
    return ", ".join(sorted(" ".join(sorted(e, key=len)) for e in entries)) or "none"


def groff_warnings(page):
    if not shutil.which("groff"):
        print("groff not installed: the page's formatting is not checked")
        return ""
    run = subprocess.run(["groff", "-t", "-man", "-ww", "-z", page],
                         capture_output=True, text=True, timeout=60)
    return run.stderr.strip()


def main():
    program, page = sys.argv[1], sys.argv[2]
    with open(page, encoding="utf-8") as file:
        lines = file.read().splitlines()
    problems = []
    sections = page_sections(lines)
    missing_sections = [s for s in REQUIRED_SECTIONS if s not in sections]
    if missing_sections:
        problems.append("sections missing from the page: " + ", ".join(missing_sections))
    in_help = help_entries(program)
    in_page = page_entries(sections.get("OPTIONS", []))
    if in_help - in_page:
        problems.append("in --help but not under OPTIONS: " + show(in_help - in_page))
    if in_page - in_help:
        problems.append("under OPTIONS but not in --help: " + show(in_page - in_help))
    warnings = groff_warnings(page)
    if warnings:
        problems.append("groff warns:\n" + warnings)
    for problem in problems:
        print(f"{os.path.basename(page)}: {problem}")
    if problems:
        sys.exit(1)
    print(f"{os.path.basename(page)}: {len(in_help)} option entries match --help")


if __name__ == "__main__":
    main()
