#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package that the build, the tests, the benchmarks and the packaging
# need (ccache for scripts/test.sh's builds, lld to lay out trichrome-convert's code, dpkg-dev for cpack's shlibdeps, lintian for the package's check, bash-completion, the desktop validators, groff for the manual pages,
# rsvg-convert for scripts/render-icons.sh, Xvfb, xdotool and xev (x11-utils) for
# bench/time_window.sh, NumPy and SciPy for bench/scielab_check.py).
# Idempotent: quiet when everything is present, runs apt-get update only when something is missing.
set -euo pipefail

packages=(
  g++ cmake make ninja-build pkg-config ccache lld
  clang libclang-rt-14-dev
  libfreetype-dev libfontconfig-dev libpng-dev libicu-dev
  libgtest-dev libbenchmark-dev
  python3 python3-fonttools python3-numpy python3-scipy
  fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf fonts-urw-base35
  qt6-base-dev qt6-base-dev-tools libgl-dev
  time xvfb xdotool x11-utils
  dpkg-dev desktop-file-utils appstream groff-base librsvg2-bin lintian bash-completion
  gcc-m68k-linux-gnu libc6-dev-m68k-cross qemu-user
  gcc-arm-linux-gnueabi libc6-dev-armel-cross python3-unicorn
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
