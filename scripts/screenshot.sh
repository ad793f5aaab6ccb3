#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the README's pictures from the build in BUILD (default: build), on Qt's offscreen
# platform with DejaVu Sans 12 converted: docs/window.png (the window at 1366 x 768),
# docs/glyph.png (the glyph inspector), docs/loupe.png (the loupe's three views) and
# docs/compare.png (FreeType's bits and the bits for the eye side by side).
# Usage: scripts/screenshot.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target trichrome-window-shot -j2
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$build/app/trichrome-window-shot" --compare docs/compare.png \
  docs/window.png docs/glyph.png docs/loupe.png "DejaVu Sans" 12
echo "wrote docs/window.png docs/glyph.png docs/loupe.png docs/compare.png" >&2
