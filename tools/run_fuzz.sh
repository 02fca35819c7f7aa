#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it over the seed corpus.
# Usage: tools/run_fuzz.sh [seconds] [seed]   (defaults: 5 seconds, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
seed=${2:-1}
build_dir=${VELTRANE_FUZZ_BUILD_DIR:-build-fuzz}
CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELTRANE_FUZZ=ON >/dev/null
cmake --build "$build_dir" --target fuzz_text_to_number >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build_dir/fuzz/fuzz_text_to_number" -seed="$seed" -max_total_time="$seconds" \
  -print_final_stats=1 "$work" fuzz/corpus
