# SPDX-License-Identifier: MIT
"""Installs the build into a temporary prefix and checks what a user and a desktop find.

Usage: check_install.py CMAKE BUILD_DIR VERSION APP_ID WINDOW_NAME|- PROGRAM...

PROGRAM: the command-line programs being built (trichrome-convert, ...). WINDOW_NAME: the
window's installed name, or "-" when the window is not built. Exits 77 (skipped) when
everything else passed but a validator (desktop-file-validate, appstreamcli) or
bash-completion is missing.
"""

import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SKIPPED = 77
problems = []
skipped = []


def check(condition, problem):
    if not condition:
        problems.append(problem)
    return condition


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=120, **kwargs)


def validate(tool, args, what):
    """Runs a validator on an installed file; a missing validator is noted, not failed."""
    if not shutil.which(tool):
        skipped.append(f"{tool} not installed (scripts/setup.sh installs it): {what} not validated")
        return
    result = run([tool] + args)
    check(result.returncode == 0,
          f"{tool} rejects {what}:\n{result.stdout}{result.stderr}")


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_version(prefix, program, version, env=None):
    path = os.path.join(prefix, "bin", program)
    if not check(os.access(path, os.X_OK), f"bin/{program} is not installed"):
        return
    result = run([path, "--version"], env=env)
    first = result.stdout.splitlines()[0] if result.stdout else ""
    check(result.returncode == 0 and first.endswith(" " + version),
          f"bin/{program} --version printed {result.stdout!r} {result.stderr!r}, "
          f"status {result.returncode}; expected a line ending in {version}")


def check_page(prefix, build, program, version):
    """The installed page is the build's man/PROGRAM.1 (the repository's with the version
    filled in), compressed as Debian keeps them, and its title names the version."""
    page = os.path.join("share", "man", "man1", program + ".1.gz")
    if not check(os.path.isfile(os.path.join(prefix, page)), f"{page} is not installed"):
        return
    with gzip.open(os.path.join(prefix, page), "rb") as installed, \
            open(os.path.join(build, "man", program + ".1"), "rb") as built:
        text = installed.read()
        check(text == built.read(), f"{page} is not the build's man/{program}.1")
    title = [line for line in text.decode().splitlines() if line.startswith(".TH ")]
    check(title and f'"Tri Chrome Converter {version}"' in title[0],
          f"{page}'s title {title} does not name version {version}")


BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"


def check_completion(prefix, program):
    """bash-completion finds the installed script by the command's name under the prefix's
    share/ (XDG_DATA_DIRS) and binds its function."""
    script = os.path.join("share", "bash-completion", "completions", program)
    if not check(os.path.isfile(os.path.join(prefix, script)), f"{script} is not installed"):
        return
    if not os.path.isfile(BASH_COMPLETION):
        skipped.append(f"bash-completion not installed: {script} not loaded")
        return
    env = dict(os.environ, XDG_DATA_DIRS=os.path.join(prefix, "share"))
    result = run(["bash", "-c", f'source {BASH_COMPLETION}; _completion_loader {program}; '
                  f'complete -p {program}'], env=env)
    check(f"-F _{program.replace('-', '_')} {program}" in result.stdout,
          f"bash-completion does not load {script}: {result.stdout!r} {result.stderr!r}")


def desktop_entry(path):
    keys = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            key, equals, value = line.rstrip("\n").partition("=")
            if equals:
                keys[key] = value
    return keys


def check_window(prefix, build, version, app_id, window_name, programs):
    # --version answers without a display, as in a terminal over ssh.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    check_version(prefix, window_name, version, env)
    check_page(prefix, build, window_name, version)
    share = os.path.join(prefix, "share")

    desktop = os.path.join(share, "applications", app_id + ".desktop")
    if check(os.path.isfile(desktop), f"share/applications/{app_id}.desktop is not installed"):
        validate("desktop-file-validate", [desktop], "the .desktop entry")
        keys = desktop_entry(desktop)
        check(keys.get("Name") == "Tri Chrome Converter", f"Name is {keys.get('Name')!r}")
        check(keys.get("Exec", "").split(" ")[0] == window_name,
              f"Exec {keys.get('Exec')!r} does not start the installed {window_name}")
        check(keys.get("Icon") == app_id, f"Icon {keys.get('Icon')!r} is not {app_id}")

    icons = os.path.join(share, "icons", "hicolor")
    check(os.path.isfile(os.path.join(icons, "scalable", "apps", app_id + ".svg")),
          "the SVG icon is not installed")
    for size in (48, 256):
        png = os.path.join(icons, f"{size}x{size}", "apps", app_id + ".png")
        if check(os.path.isfile(png), f"the {size} px icon is not installed"):
            check(png_size(png) == (size, size),
                  f"the {size} px icon is a PNG of {png_size(png)}")

    metainfo = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
    if check(os.path.isfile(metainfo), f"share/metainfo/{app_id}.metainfo.xml is not installed"):
        validate("appstreamcli", ["validate", "--no-net", metainfo], "the AppStream metainfo")
        root = ElementTree.parse(metainfo).getroot()
        check(root.findtext("id") == app_id, f"the metainfo's id is {root.findtext('id')!r}")
        check(root.findtext("launchable") == app_id + ".desktop",
              "the metainfo does not launch the installed .desktop entry")
        provided = {b.text for b in root.iter("binary")}
        for program in [window_name] + programs:
            check(program in provided, f"the metainfo's <provides> lacks {program}")
        releases = [r.get("version") for r in root.iter("release")]
        check(version in releases, f"the metainfo's releases {releases} lack {version}")


def main():
    cmake, build, version, app_id, window_name = sys.argv[1:6]
    programs = sys.argv[6:]
    with tempfile.TemporaryDirectory(prefix="trichrome-install-") as prefix:
        result = run([cmake, "--install", build, "--prefix", prefix])
        if result.returncode != 0:
            sys.exit(f"cmake --install failed:\n{result.stdout}{result.stderr}")
        docs = os.path.join(prefix, "share", "doc", "trichrome-converter")
        for document in ("copyright", "changelog.gz"):
            check(os.path.isfile(os.path.join(docs, document)),
                  f"share/doc/trichrome-converter/{document} is not installed")
        for program in programs:
            check_version(prefix, program, version)
            check_page(prefix, build, program, version)
            check_completion(prefix, program)
        if window_name != "-":
            check_window(prefix, build, version, app_id, window_name, programs)
    for problem in problems:
        print("FAILED:", problem)
    for note in skipped:
        print("SKIPPED:", note)
    if problems:
        sys.exit(1)
    if skipped:
        sys.exit(SKIPPED)
    print("installed files, versions and validators all pass")


if __name__ == "__main__":
    main()
