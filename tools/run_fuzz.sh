#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each over its seed corpus
# (fuzz/corpus/<target>), one after the other.
# Usage: tools/run_fuzz.sh [seconds] [seed] [target...]
#   (defaults: 5 seconds each, seed 1, every target: text_to_number packed_picture capture_reader exercise_reader)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
seed=${2:-1}
shift $(( $# < 2 ? $# : 2 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(text_to_number packed_picture capture_reader exercise_reader)
build_dir=${VELTRANE_FUZZ_BUILD_DIR:-build-fuzz}
CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELTRANE_FUZZ=ON >/dev/null
for target in "${targets[@]}"; do
  cmake --build "$build_dir" --target "fuzz_$target" >/dev/null
done
for target in "${targets[@]}"; do
  work=$(mktemp -d)
  echo "== fuzz_$target"
  "$build_dir/fuzz/fuzz_$target" -seed="$seed" -max_total_time="$seconds" \
    -print_final_stats=1 "$work" "fuzz/corpus/$target" || { rm -rf "$work"; exit 1; }
  rm -rf "$work"
done
