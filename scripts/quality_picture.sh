#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/quality.png from the build in BUILD (default: build), on Qt's offscreen platform:
# the preview's default sample in DejaVu Sans and Liberation Serif at 9 and 12 pt, as
# FreeType's 3x bits, as the bits chosen for the eye and as whole-pixel 1-bit text, each at
# true size and at zoom 4 under its eye-model score (0.17 mm pixels seen from 30 cm).
# Usage: scripts/quality_picture.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target trichrome-quality-shot -j2
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$build/app/trichrome-quality-shot" docs/quality.png
echo "wrote docs/quality.png" >&2
