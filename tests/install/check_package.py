# SPDX-License-Identifier: MIT
"""Makes the Debian package as a packager would and checks it, lintian's verdict included.

Usage: check_package.py CPACK BUILD_DIR VERSION FILE...

Runs `cpack -G DEB` on the build into a temporary folder (the build folder's own package
is left alone), checks the package's version and that it holds each FILE (a path under
/usr), then runs lintian on it: any error or warning fails. Exits 77 (skipped) when all
else passed but lintian is not installed (scripts/setup.sh installs it).
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77


def run(command):
    return subprocess.run(command, capture_output=True, text=True, timeout=240)


def main():
    cpack, build, version = sys.argv[1:4]
    wanted = sys.argv[4:]
    problems = []
    with tempfile.TemporaryDirectory(prefix="trichrome-package-") as folder:
        made = run([cpack, "-G", "DEB", "-B", folder,
                    "--config", os.path.join(build, "CPackConfig.cmake")])
        debs = glob.glob(os.path.join(folder, "*.deb"))
        if made.returncode != 0 or len(debs) != 1:
            sys.exit(f"cpack -G DEB failed:\n{made.stdout}{made.stderr}")
        deb = debs[0]
        field = run(["dpkg-deb", "--field", deb, "Version"]).stdout.strip()
        if field != version:
            problems.append(f"the package's version is {field!r}, not {version}")
        listing = run(["dpkg-deb", "--contents", deb]).stdout
        held = {line.split()[-1].lstrip(".") for line in listing.splitlines() if line.split()}
        for path in wanted:
            if path not in held:
                problems.append(f"the package lacks {path}")
        lintian = shutil.which("lintian")
        if lintian:
            # Every tag it has, so that the verdict below can be read whole.
            verdict = run([lintian, "--fail-on", "error,warning", "--info",
                           "--no-tag-display-limit", deb])
            tags = [line for line in verdict.stdout.splitlines() if line[:2] in ("E:", "W:")]
            if verdict.returncode != 0 or tags:
                problems.append("lintian reports:\n" + verdict.stdout + verdict.stderr)
    for problem in problems:
        print("FAILED:", problem)
    if problems:
        sys.exit(1)
    if not lintian:
        print("SKIPPED: lintian is not installed (scripts/setup.sh installs it)")
        sys.exit(SKIPPED)
    print(f"{os.path.basename(deb)}: {len(wanted)} files checked, lintian reports no error and no warning")


if __name__ == "__main__":
    main()
