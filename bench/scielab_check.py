#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""S-CIELAB over laid-out lines: a check of the renderings by a model written apart from the
project's own (quality/EyeModel), after Zhang & Wandell's spatial extension of CIELAB.

The images come from bench/scielab_lines (one .npy per line: FreeType's bits, the eye's,
the outline's coverage at the same pens, plain 1-bit text and the outline at whole-pixel
pens; ink 0..1 per sub-pixel column and pixel row). Each image is shown as light:

  * a shown sub-pixel's ink takes its sRGB primary (R, G, B across the pixel), at three times
    the primary's light over a third of the pixel, away from a paper of uniform white (the
    stripes of bare paper itself are not shown: at 0.17 mm and 30 cm or more the filters
    leave under 1e-3 of their contrast, at 20 cm 4%, at 0.30 mm and 30 cm 9%; a uniform paper
    lets the image end without an edge),
  * the outline's reference is a perfect screen: every point shows white less its coverage.

The light goes to XYZ (sRGB's primaries, white Y = 1), to the opponent channels O1 O2 O3,
each channel is convolved with its sum of Gaussians (every lobe, each Gaussian
k exp(-(x^2 + y^2) / s^2) with k making it sum to 1, the weights divided by their sum so that
the channel's kernel sums to 1), back to XYZ, to CIELAB with the paper's white, and the
colour difference Delta E*ab of the shown image against its reference is taken at every
sample, then averaged over the line (and its 95th percentile).

Sampling: every sub-pixel in SUB samples across and every pixel row in ROW samples down.
The lobes but the widest are applied in the frequency domain on images padded by 3.5 of
their widest spread's standard deviations; the luminance channel's widest lobe (4.3
degrees, negative) on a grid of whole pixels, by direct convolution with zero (paper)
beyond the image, and added back at each sample.

Usage: scielab_check.py DIR [--pitch MM] [--distance CM]   (DIR from scielab_lines)
"""

import argparse
import math
import os
import sys

import numpy as np
import scipy.fft
import scipy.ndimage

# Linear sRGB primaries at full light, as XYZ columns (R, G, B); white is their sum.
RGB_TO_XYZ = np.array([[0.4124, 0.3576, 0.1805],
                       [0.2126, 0.7152, 0.0722],
                       [0.0193, 0.1192, 0.9505]])
WHITE_XYZ = RGB_TO_XYZ.sum(axis=1)

# XYZ to the opponent channels: luminance, red-green, blue-yellow. O2's weight of Z is taken
# as +0.077: so both colour channels are near 0 for white (-0.053 and 0.037), as opponent
# channels are; with -0.077 white would carry -0.22 of red-green. O2_Z_MINUS takes -0.077.
O2_Z_MINUS = False


def opponent_matrix():
    return np.array([[0.279, 0.72, -0.107],
                     [-0.449, 0.29, -0.077 if O2_Z_MINUS else 0.077],
                     [0.086, -0.59, 0.501]])


XYZ_TO_OPP = opponent_matrix()
OPP_TO_XYZ = np.linalg.inv(XYZ_TO_OPP)


def set_variant(linear_lab=False, without_wide_lobe=False, o2_z_minus=False):
    """Chooses the variants below (and O2's sign) for the scores that follow."""
    global LINEAR_LAB, WITHOUT_WIDE_LOBE, O2_Z_MINUS, XYZ_TO_OPP, OPP_TO_XYZ
    LINEAR_LAB, WITHOUT_WIDE_LOBE, O2_Z_MINUS = linear_lab, without_wide_lobe, o2_z_minus
    XYZ_TO_OPP = opponent_matrix()
    OPP_TO_XYZ = np.linalg.inv(XYZ_TO_OPP)

# Each channel's lobes: (weight, spread in degrees) of w * k exp(-(x^2 + y^2) / s^2).
LOBES = [
    [(0.921, 0.0283), (0.105, 0.133), (-0.108, 4.336)],
    [(0.531, 0.0392), (0.330, 0.494)],
    [(0.488, 0.0536), (0.371, 0.386)],
]
WIDE = 2.0  # degrees: lobes wider than this are applied on the whole-pixel grid

SUB = 3   # samples across each sub-pixel
ROW = 3   # samples down each pixel row
MARGIN_PX = 2  # pixels of paper around the line's box where Delta E is measured too

# Variants that take one step towards the project's quadratic form, to see which step moves
# the figures: CIELAB linearised around the paper's white (the difference then a linear map
# of the XYZ difference), and the luminance channel's widest lobe left out (the others keeping
# their weights as the paper normalises them).
LINEAR_LAB = False
WITHOUT_WIDE_LOBE = False


def pixel_degrees(pitch_mm, distance_cm):
    return 2 * math.degrees(math.atan(pitch_mm / 20.0 / distance_cm))


def lab(xyz):
    """CIELAB of XYZ (channels first) with the paper's white."""
    if LINEAR_LAB:
        # Its tangent at white: f'(1) = 1/3.
        d = (xyz - WHITE_XYZ[:, None, None]) / WHITE_XYZ[:, None, None] / 3
        return np.stack([116 * d[1], 500 * (d[0] - d[1]), 200 * (d[1] - d[2])])
    t = xyz / WHITE_XYZ[:, None, None]
    d = 6.0 / 29
    f = np.where(t > d ** 3, np.cbrt(np.maximum(t, d ** 3)), t / (3 * d * d) + 4.0 / 29)
    return np.stack([116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])])


class Filter:
    """The channels' kernels for images of one padded size, on one panel."""

    def __init__(self, shape, pixel_deg):
        self.shape = shape
        dx = pixel_deg / (3 * SUB)   # degrees between samples across
        dy = pixel_deg / ROW         # and down
        fy = scipy.fft.fftfreq(shape[0], d=dy)[:, None]   # cycles per degree
        fx = scipy.fft.rfftfreq(shape[1], d=dx)[None, :]
        r2 = fx * fx + fy * fy
        self.transfer = []
        self.wide = []
        for lobes in LOBES:
            # The weights divided by the sum of all of them, the dropped lobe's too.
            total = sum(w for w, _ in lobes)
            if WITHOUT_WIDE_LOBE:
                lobes = [(w, s) for w, s in lobes if s <= WIDE]
            h = np.zeros(r2.shape)
            wide = []
            for w, s in lobes:
                if s > WIDE:
                    wide.append((w / total, s))
                else:
                    # The transform of exp(-r^2 / s^2) normalised to sum 1.
                    h += (w / total) * np.exp(-(math.pi * s) ** 2 * r2)
            self.transfer.append(h)
            self.wide.append(wide)
        self.pixel_deg = pixel_deg

    def __call__(self, opp):
        """Filters the opponent channels (3, rows, columns) of a difference from paper,
        zero beyond the image."""
        out = np.empty_like(opp)
        for c in range(3):
            spectrum = scipy.fft.rfft2(opp[c])
            out[c] = scipy.fft.irfft2(spectrum * self.transfer[c], s=opp[c].shape)
            for w, s in self.wide[c]:
                # On whole pixels: each pixel's mean, the Gaussian's spread in pixels.
                rows, cols = opp[c].shape[0] // ROW, opp[c].shape[1] // (3 * SUB)
                coarse = opp[c][:rows * ROW, :cols * 3 * SUB].reshape(rows, ROW, cols, 3 * SUB).mean(axis=(1, 3))
                sigma = s / math.sqrt(2) / self.pixel_deg
                blurred = scipy.ndimage.gaussian_filter(coarse, sigma, mode="constant", cval=0.0, truncate=4.0)
                out[c][:rows * ROW, :cols * 3 * SUB] += w * np.repeat(np.repeat(blurred, ROW, axis=0), 3 * SUB, axis=1)
        return out


def fine_margin_px(pixel_deg):
    widest = max(s for lobes in LOBES for _, s in lobes if s <= WIDE)
    return int(math.ceil(3.5 * widest / math.sqrt(2) / pixel_deg))


def shown_opp(ink, left, phase):
    """The shown image's difference from paper, opponent channels, at the samples: each
    sub-pixel column's primary less its ink's share."""
    rows, cols = ink.shape
    primary = (left + phase + np.arange(cols)) % 3
    stripe = XYZ_TO_OPP @ (3 * RGB_TO_XYZ)          # opponent light of each primary, x3
    per_col = stripe[:, primary]                     # (3, cols)
    diff = -ink[None, :, :] * per_col[:, None, :]
    return np.repeat(np.repeat(diff, ROW, axis=1), SUB, axis=2)


def ideal_opp(coverage):
    white = XYZ_TO_OPP @ WHITE_XYZ
    diff = -coverage[None, :, :] * white[:, None, None]
    return np.repeat(np.repeat(diff, ROW, axis=1), SUB, axis=2)


def pad(opp, rows_px, cols_px):
    """Pads by whole pixels on every side (paper: zero difference)."""
    return np.pad(opp, ((0, 0), (rows_px * ROW, rows_px * ROW), (cols_px * 3 * SUB, cols_px * 3 * SUB)))


def to_lab(filtered):
    white = XYZ_TO_OPP @ WHITE_XYZ
    opp = filtered + white[:, None, None]
    xyz = np.tensordot(OPP_TO_XYZ, opp, axes=1)
    return lab(xyz)


def score_line(images, left, pitch_mm, distance_cm):
    """Delta E per sample over the line's box and its margin, for each rendering:
    {'freetype': [phase 0, 1, 2], 'eye': [...], 'plain': [one]}, arrays of Delta E."""
    pixel_deg = pixel_degrees(pitch_mm, distance_cm)
    pad_px = fine_margin_px(pixel_deg)
    # Whole pixels: the box's right edge to the next pixel's edge (its left is on one).
    images = np.pad(images.astype(np.float64), ((0, 0), (0, 0), (0, (-images.shape[2]) % 3)))
    ft, eye, ideal, plain, plain_ideal = (images[k] for k in range(5))
    rows, cols = ideal.shape
    shape = ((rows + 2 * pad_px) * ROW, (cols // 3 + 2 * pad_px) * 3 * SUB)
    filt = Filter(shape, pixel_deg)
    # The measured window: the box and MARGIN_PX around it.
    y0, y1 = (pad_px - MARGIN_PX) * ROW, (pad_px + rows + MARGIN_PX) * ROW
    x0, x1 = (pad_px - MARGIN_PX) * 3 * SUB, (pad_px + cols // 3 + MARGIN_PX) * 3 * SUB

    def lab_of(opp):
        return to_lab(filt(pad(opp, pad_px, pad_px)))[:, y0:y1, x0:x1]

    def delta_e(a, b):
        return np.sqrt(((a - b) ** 2).sum(axis=0))

    ref = lab_of(ideal_opp(ideal))
    out = {"freetype": [], "eye": [], "plain": []}
    for phase in range(3):
        # The line and its outline moved together by `phase` columns: the outline's image is
        # the same, the stripes under the bits change.
        out["freetype"].append(delta_e(lab_of(shown_opp(ft, left, phase)), ref))
        out["eye"].append(delta_e(lab_of(shown_opp(eye, left, phase)), ref))
    # Plain text: whole pixels from a multiple of 3, no phase.
    out["plain"].append(delta_e(lab_of(shown_opp(plain, left, 0)), lab_of(ideal_opp(plain_ideal))))
    return out


def score_dir(path, pitch_mm, distance_cm):
    """Mean and 95th percentile of Delta E over all the lines' samples, per rendering (the
    shown ones averaged over the three phases), and each phase's mean."""
    samples = {"freetype": [[], [], []], "eye": [[], [], []], "plain": [[]]}
    with open(os.path.join(path, "lines.txt")) as f:
        for row in f:
            n, left, _top = (int(v) for v in row.split())
            images = np.load(os.path.join(path, "line%d.npy" % n))
            scores = score_line(images, left, pitch_mm, distance_cm)
            for k, phases in scores.items():
                for p, de in enumerate(phases):
                    samples[k][p].append(de.ravel())
    result = {}
    for k, phases in samples.items():
        joined = [np.concatenate(p) for p in phases]
        result[k] = {
            "mean": float(np.mean([j.mean() for j in joined])),
            "p95": float(np.mean([np.percentile(j, 95) for j in joined])),
            "phases": [float(j.mean()) for j in joined],
            # The mean of the squared difference: what a quadratic form of the error sums.
            "msq": float(np.mean([(j * j).mean() for j in joined])),
        }
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--pitch", type=float, default=0.17)
    parser.add_argument("--distance", type=float, default=30)
    args = parser.parse_args()
    r = score_dir(args.dir, args.pitch, args.distance)
    for k in ("freetype", "eye", "plain"):
        print("%-9s mean dE %.4f  p95 %.4f  phases %s" % (k, r[k]["mean"], r[k]["p95"],
                                                         " ".join("%.4f" % v for v in r[k]["phases"])))
    print("eye gain over FreeType's bits: %.1f%%" % (100 * (1 - r["eye"]["mean"] / r["freetype"]["mean"])))


if __name__ == "__main__":
    sys.exit(main())
