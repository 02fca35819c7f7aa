#!/usr/bin/env bash
# Peak resident size of the program after start-up and a minute of use, with
# its real error and message boxes, beside that of a bare Qt window of the
# same size, both with /usr/bin/time -v, and beside the bare window showing as
# much text as the main window (bench/text_window: what the texts alone take);
# then the resident size over 300 real error boxes, which must stay flat.
# With "long-use", the resident size of the program over long use instead:
# random actions with long pastes and save dialogs (session_memory long-use),
# in a home folder of its own holding a few files for the dialogs to list,
# reported after 10 minutes and at the end, with what the time between added.
# With "mixed-use", the same with the teacher's tools, the print dialog,
# window resizes and texts of several scripts mixed in (session_memory
# mixed), as hours of random use of the real window mix them.
# With "glyphs", what the font caches hold at most: every character of the
# random pastes' ranges shown in a value edit, pass after pass, with the heap
# in use after each (glyph_cache_memory).
# Usage: tools/measure_memory.sh [seconds]           (default 60)
#        tools/measure_memory.sh long-use [minutes]  (default 70)
#        tools/measure_memory.sh mixed-use [minutes] (default 70)
#        tools/measure_memory.sh glyphs [passes]     (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VELTRANE_BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen:configfile=$PWD/tools/offscreen_full_hd.json}

if [[ ${1:-} == glyphs ]]; then
  # Qt's warnings about scripts its fonts lack go to stderr.
  "$build_dir/tests/glyph_cache_memory" "${2:-5}" 2>/dev/null
  exit 0
fi

if [[ ${1:-} == long-use || ${1:-} == mixed-use ]]; then
  mode=long-use
  [[ $1 == mixed-use ]] && mode=mixed
  minutes=${2:-70}
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  mkdir -p "$home/Pictures" "$home/Documents"
  for n in $(seq 1 40); do
    for folder in Pictures Documents; do
      for suffix in png svg csv txt pdf; do
        printf 'file %s\n' "$n" >"$home/$folder/file-$n.$suffix"
      done
    done
  done
  log="$home/session.log"
  HOME=$home "$build_dir/tests/session_memory" $((minutes * 60)) 1 $mode >"$log" 2>/dev/null
  grep ' min: ' "$log"
  tail -n 1 "$log"
  at() { awk -v m="$1" '$1 == m && $2 == "min:" {print $3}' "$log"; }
  early=$(at 10)
  late=$(at "$minutes")
  echo "resident after 10 min of $1:       ${early} KiB"
  echo "resident after ${minutes} min of $1:       ${late} KiB"
  awk -v a="$early" -v b="$late" -v m="$minutes" 'BEGIN {
    printf "added from 10 to %d min: %+d KiB (goal: at most 10 MB)\n", m, b - a }'
  exit 0
fi

seconds=${1:-60}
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
