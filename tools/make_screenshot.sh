#!/usr/bin/env bash
# Makes the README's picture of the main window, docs/main_window.png: the
# real window built on Qt's offscreen platform and grabbed at its size.
# Needs a configured build folder (./tools/setup.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VELTRANE_BUILD_DIR:-build}
cmake --build "$build_dir" --target grab_main_window >/dev/null
mkdir -p docs
# A full HD screen at 96 dpi, so that the window opens at its own size.
QT_QPA_PLATFORM="offscreen:configfile=$PWD/tools/offscreen_full_hd.json" \
  "$build_dir/packaging/grab_main_window" docs/main_window.png
echo "docs/main_window.png: $(od -An -tu1 -j16 -N8 docs/main_window.png |
  awk '{ printf "%d x %d", $3 * 256 + $4, $7 * 256 + $8 }') pixels"
