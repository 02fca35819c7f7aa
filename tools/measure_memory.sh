#!/usr/bin/env bash
# Peak resident size of the program after start-up and a minute of use, with
# its real error and message boxes, beside that of a bare Qt window of the
# same size, both with /usr/bin/time -v, and beside the bare window showing as
# much text as the main window (bench/text_window: what the texts alone take);
# then the resident size over 300 real error boxes, which must stay flat.
# Usage: tools/measure_memory.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VELTRANE_BUILD_DIR:-build}
seconds=${1:-60}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen:configfile=$PWD/tools/offscreen_full_hd.json}
peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'; }
bare=$(peak "$build_dir/bench/bare_window")
text=$(peak "$build_dir/bench/text_window")
used=$(peak "$build_dir/tests/session_memory" "$seconds")
echo "bare Qt window 1278x730:               ${bare} KiB peak resident"
echo "the same with the main window's texts: ${text} KiB peak resident"
echo "Veltrane after ${seconds} s of random use:  ${used} KiB peak resident"
awk -v t="$text" -v b="$bare" 'BEGIN { printf "the texts alone: ratio %.2f\n", t / b }'
awk -v a="$used" -v b="$bare" 'BEGIN { printf "ratio: %.2f (target at most 1.25)\n", a / b }'
"$build_dir/tests/error_box_memory" 300 10 2>/dev/null
