#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The rendering for the eye against FreeType's bits by full S-CIELAB over the sample's
laid-out lines (bench/scielab_check.py), over families, styles, sizes and panels, with the
project's own model's gain beside it when its table is given.

Usage: scielab_table.py [--build DIR] [--jobs N] [--sizes 6-16] [--families "A,B"]
                        [--panel 0.17/30]... [--project-table FILE]
--project-table: the output of `build/bench/target_table --panel P/D` for the same cases; its
"gain%" column is printed beside S-CIELAB's. Prints one line per case (mean Delta E of
FreeType's bits, of the eye's (both over the three phases), of plain 1-bit text, the eye's gain
over FreeType's bits in %, and the same gain by the mean squared Delta E), then a summary
per panel.
"""

import argparse
import concurrent.futures
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scielab_check  # noqa: E402

FAMILIES = ["DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif",
            "FreeSans", "FreeSerif", "Nimbus Sans", "Nimbus Roman"]
STYLES = {"regular": [], "bold": ["--bold"], "italic": ["--italic"]}


def run(case, program, variant=(False, False, False)):
    scielab_check.set_variant(*variant)
    family, style, size, pitch, distance = case
    with tempfile.TemporaryDirectory(prefix="scielab-") as tmp:
        # The rendering for the eye made for the panel it is seen on, as target_table makes it.
        done = subprocess.run([program, family, str(size), tmp, "--panel", "%g/%g" % (pitch, distance)] + STYLES[style],
                              capture_output=True, text=True)
        if done.returncode != 0:
            return case, None, done.stderr.strip() or "failed"
        return case, scielab_check.score_dir(tmp, pitch, distance), None


def read_project(path):
    """(family, style, size, 'pitch/distance') -> gain% from target_table's output."""
    gains = {}
    with open(path) as f:
        for line in f:
            parts = [p.strip() for p in line.split("|")]
            if len(parts) < 2:
                continue
            head = parts[0].split()
            cols = parts[1].split()
            if len(head) < 4 or len(cols) != 3:
                continue
            try:
                gains[(" ".join(head[:-3]), head[-3], int(head[-2]), head[-1])] = float(cols[2])
            except ValueError:
                continue
    return gains


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--sizes", default="6-16")
    parser.add_argument("--families", default=",".join(FAMILIES))
    parser.add_argument("--panel", action="append")
    parser.add_argument("--project-table")
    parser.add_argument("--linear-lab", action="store_true", help="CIELAB linearised around white (a variant)")
    parser.add_argument("--without-wide-lobe", action="store_true",
                        help="the luminance channel's widest lobe left out (a variant)")
    parser.add_argument("--o2-z-minus", action="store_true", help="O2's weight of Z as -0.077 (a variant)")
    args = parser.parse_args()
    program = os.path.join(args.build, "bench", "scielab_lines")
    lo, hi = (int(v) for v in args.sizes.split("-"))
    panels = [tuple(float(v) for v in p.split("/")) for p in (args.panel or ["0.17/30"])]
    cases = [(f, s, z, p, d) for p, d in panels for f in args.families.split(",") for s in STYLES
             for z in range(lo, hi + 1)]
    project = read_project(args.project_table) if args.project_table else {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        variant = (args.linear_lab, args.without_wide_lobe, args.o2_z_minus)
        results = list(pool.map(run, cases, [program] * len(cases), [variant] * len(cases)))

    print("%-16s %-7s %3s %9s | %7s %7s %7s | %6s %6s | %6s %6s | %6s" % (
        "family", "style", "pt", "panel", "FT dE", "eye dE", "1bit dE", "gain%", "proj%", "FT p95", "eye95", "gain2%"))
    by_panel = {}
    for (family, style, size, pitch, distance), r, why in results:
        panel = "%.2f/%.0f" % (pitch, distance)
        if r is None:
            print("%-16s %-7s %3d %9s | %s" % (family, style, size, panel, why))
            continue
        ft, eye, plain = r["freetype"]["mean"], r["eye"]["mean"], r["plain"]["mean"]
        gain = 100 * (1 - eye / ft)
        proj = project.get((family, style, size, panel))
        gain2 = 100 * (1 - r["eye"]["msq"] / r["freetype"]["msq"])
        print("%-16s %-7s %3d %9s | %7.3f %7.3f %7.3f | %6.1f %6s | %6.2f %6.2f | %6.1f" % (
            family, style, size, panel, ft, eye, plain, gain, "-" if proj is None else "%.1f" % proj,
            r["freetype"]["p95"], r["eye"]["p95"], gain2))
        by_panel.setdefault(panel, []).append((gain, proj, (family, style, size), ft, eye, plain, gain2))

    for panel, rows in by_panel.items():
        gains = [g for g, *_ in rows]
        worse = [(c, g) for g, _, c, *_ in rows if g < 0]
        print("\npanel %s: %d cases; S-CIELAB gain of the eye over FreeType's bits: median %.1f%%, range %.1f%% to %.1f%%,"
              " mean %.1f%%; eye worse than FreeType's bits in %d (%.1f%%); eye worse than plain 1-bit text in %d"
              % (panel, len(rows), statistics.median(gains), min(gains), max(gains), statistics.mean(gains),
                 len(worse), 100.0 * len(worse) / len(rows), sum(1 for r in rows if r[4] > r[5])))
        gains2 = [r[6] for r in rows]
        print("  by the mean squared Delta E (gain2%%): median %.1f%%, range %.1f%% to %.1f%%, eye worse in %d"
              % (statistics.median(gains2), min(gains2), max(gains2), sum(1 for g in gains2 if g < 0)))
        paired = [(g, p) for g, p, *_ in rows if p is not None]
        if paired:
            proj = [p for _, p in paired]
            diff = [p - g for g, p in paired]
            print("  the project's model on the same cases: median gain %.1f%%, range %.1f%% to %.1f%%;"
                  " its gain less S-CIELAB's: median %.1f points, range %.1f to %.1f"
                  % (statistics.median(proj), min(proj), max(proj), statistics.median(diff), min(diff), max(diff)))
            ranked = sorted(range(len(paired)), key=lambda i: paired[i][0])
            ranked_p = sorted(range(len(paired)), key=lambda i: paired[i][1])
            rank_g, rank_p = [0] * len(paired), [0] * len(paired)
            for r, i in enumerate(ranked):
                rank_g[i] = r
            for r, i in enumerate(ranked_p):
                rank_p[i] = r
            n = len(paired)
            if n > 2:
                d2 = sum((a - b) ** 2 for a, b in zip(rank_g, rank_p))
                print("  rank correlation of the two gains (Spearman): %.2f" % (1 - 6.0 * d2 / (n * (n * n - 1))))
        for (family, style, size), g in sorted(worse, key=lambda w: w[1]):
            print("  worse: %s %s %d pt: %.1f%%" % (family, style, size, g))


if __name__ == "__main__":
    sys.exit(main())
