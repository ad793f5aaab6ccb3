#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the icon's PNG sizes from dist/icons/trichrome-converter.svg with rsvg-convert
# (librsvg2-bin). The PNGs are kept in the repository so that building needs no SVG
# renderer; run this again after changing the SVG and commit the result.
set -euo pipefail
cd "$(dirname "$0")/../dist/icons"
for size in 48 256; do
  rsvg-convert --width "$size" --height "$size" trichrome-converter.svg \
    --output "trichrome-converter-$size.png"
done
