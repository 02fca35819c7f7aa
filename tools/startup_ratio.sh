#!/usr/bin/env bash
# Start-up of the program beside a bare Qt window of the main window's size:
# the time from spawning each to its window being mapped on an X display
# (bench/time_to_map), taken in turn over a number of runs, with the medians
# and their ratio. Runs on its own Xvfb server. A third program, the bare
# window showing as much text as the main window (bench/text_window), shows
# what the texts alone cost before the map.
# Usage: tools/startup_ratio.sh [runs] [display]   (default 15, :95)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VELTRANE_BUILD_DIR:-build}
runs=${1:-15}
display=${2:-:95}
# A server of an earlier run may still be going away.
for _ in $(seq 30); do
  [ -e "/tmp/.X${display#:}-lock" ] || break
  sleep 0.1
done
# -noreset: no client stays connected between two runs; the server is kept as
# it is instead of starting over after each.
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
sleep 0.3
kill -0 "$xvfb" 2>/dev/null || { echo "no Xvfb on $display (is the display taken?)" >&2; exit 1; }
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
timer=$build_dir/bench/time_to_map
# One run of each first, so that both start from warm file caches.
for program in bench/bare_window bench/text_window Veltrane; do
  "$timer" "$build_dir/$program" >/dev/null 2>&1
done
bare=() text=() program=()
for run in $(seq "$runs"); do
  b=$("$timer" "$build_dir/bench/bare_window" 2>/dev/null)
  t=$("$timer" "$build_dir/bench/text_window" 2>/dev/null)
  p=$("$timer" "$build_dir/Veltrane" 2>/dev/null)
  bare+=("$b") text+=("$t") program+=("$p")
  printf 'run %2d  bare window %7s ms  with its texts %7s ms  Veltrane %7s ms\n' "$run" "$b" "$t" "$p"
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
mb=$(median "${bare[@]}")
mt=$(median "${text[@]}")
mp=$(median "${program[@]}")
echo "median: bare window $mb ms, with its texts $mt ms, Veltrane $mp ms"
awk -v t="$mt" -v b="$mb" 'BEGIN { printf "the texts alone: ratio %.2f\n", t / b }'
awk -v p="$mp" -v b="$mb" 'BEGIN { printf "start-up ratio %.2f\n", p / b }'
