# SPDX-License-Identifier: MIT
"""Checks that everything that names the release names the one in CMakeLists.txt.

Usage: check_version.py VERSION DATE BUILD_DIR APP_ID|- PROGRAM...

VERSION and DATE: project(VERSION) and TRICHROME_RELEASE_DATE. PROGRAM: each program built
(the window by its target's path too), whose --version must end in VERSION; its manual page
in BUILD_DIR/man must name VERSION and DATE in its title. APP_ID: the AppStream metadata's
name in BUILD_DIR/dist, or "-" without the window. The README's package names must carry
VERSION too; CHANGELOG.md's newest release must be VERSION of DATE, and so must the newest
entry of the Debian changelog made from it (BUILD_DIR/dist/changelog.gz), which must hold
every release of CHANGELOG.md in the same order.
"""

import datetime
import gzip
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

problems = []


def check(condition, problem):
    if not condition:
        problems.append(problem)
    return condition


def check_program(path, page, version, date):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["QT_QPA_PLATFORM"] = "offscreen"
    run = subprocess.run([path, "--version"], capture_output=True, text=True, timeout=60, env=env)
    first = run.stdout.splitlines()[0] if run.stdout else ""
    check(run.returncode == 0 and first.endswith(" " + version),
          f"{os.path.basename(path)} --version says {first!r}, not version {version}")
    with open(page, encoding="utf-8") as file:
        titles = [line for line in file if line.startswith(".TH ")]
    expected = f'"{date}" "Tri Chrome Converter {version}"'
    check(len(titles) == 1 and expected in titles[0],
          f"{os.path.basename(page)}'s title {titles} does not say {expected}")


def check_metainfo(path, version, date):
    releases = [(r.get("version"), r.get("date"))
                for r in ElementTree.parse(path).getroot().iter("release")]
    check(releases[:1] == [(version, date)],
          f"the AppStream metadata's latest release is {releases[:1]}, not {version} of {date}")


SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def check_changelogs(build, version, date):
    with open(os.path.join(SOURCE, "CHANGELOG.md"), encoding="utf-8") as file:
        released = re.findall(r"^## \[([^]]+)\] - (\S+)$", file.read(), re.MULTILINE)
    check(released[:1] == [(version, date)],
          f"CHANGELOG.md's newest release is {released[:1]}, not {version} of {date}")
    with gzip.open(os.path.join(build, "dist", "changelog.gz"), "rt", encoding="utf-8") as file:
        debian = file.read()
    entries = re.findall(r"^trichrome-converter \(([^)]+)\) ", debian, re.MULTILINE)
    check(entries == [v for v, _ in released],
          f"the Debian changelog's entries {entries} are not CHANGELOG.md's releases")
    days = re.findall(r"^ -- .*>  \w{3}, (\d{2} \w{3} \d{4}) ", debian, re.MULTILINE)
    check(days[:1] == [datetime.date.fromisoformat(date).strftime("%d %b %Y")],
          f"the Debian changelog's newest entry is of {days[:1]}, not {date}")


def check_readme(version):
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as file:
        named = set(re.findall(r"trichrome-converter_([^_]+)_", file.read()))
    check(named <= {version}, f"the README names the package of version {sorted(named)}, not {version}")


def main():
    version, date, build, app_id = sys.argv[1:5]
    for arg in sys.argv[5:]:
        path, _, page = arg.partition("=")
        check_program(path, os.path.join(build, "man", page + ".1"), version, date)
    if app_id != "-":
        check_metainfo(os.path.join(build, "dist", app_id + ".metainfo.xml"), version, date)
    check_readme(version)
    check_changelogs(build, version, date)
    for problem in problems:
        print("FAILED:", problem)
    if problems:
        sys.exit(1)
    print(f"every program, page, changelog and release entry says {version} of {date}")


if __name__ == "__main__":
    main()
