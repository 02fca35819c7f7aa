#!/usr/bin/env bash
# Runs every benchmark of the build and prints the medians of repeated runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VELTRANE_BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen:configfile=$PWD/tools/offscreen_full_hd.json}
for bench in "$build_dir"/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true 2>/dev/null | grep -E 'median|start-up|^Run on|CPU' || true
done
