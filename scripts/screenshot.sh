#!/usr/bin/env bash
# Makes docs/window.png, the README's picture of the window, from the build in BUILD
# (default: build): the window on Qt's offscreen platform with DejaVu Sans 12 converted.
# Usage: scripts/screenshot.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target trichrome-window-shot -j2
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$build/app/trichrome-window-shot" docs/window.png "DejaVu Sans" 12
echo "wrote docs/window.png" >&2
