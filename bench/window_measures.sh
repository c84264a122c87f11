#!/usr/bin/env bash
# Whole-process figures of the window under Xvfb: time to the first picture, idle CPU
# of a still screen over 10 seconds, and peak memory.
#   bench/window_measures.sh [build/src/plumvale]
set -euo pipefail
bin=${1:-build/src/plumvale}
dir=$(mktemp -d)
display=:$((150 + RANDOM % 50))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; kill $game 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

start=$(date +%s%N)
DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" --save-dir "$dir/save" --trace "$dir/trace" \
  >"$dir/log" 2>&1 &
game=$!
until grep -q first_picture "$dir/trace" 2>/dev/null; do sleep 0.005; done
first=$(( ($(date +%s%N) - start) / 1000000 ))
echo "first picture: ${first} ms after start (trace: $(grep first_picture "$dir/trace"))"

# The title is a still screen: wait for it, then count CPU ticks over 10 s.
until grep -q '"label":"start"' "$dir/trace"; do sleep 0.1; done
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); sleep 10; t1=$(ticks)
echo "idle CPU on the title over 10 s: $(echo "scale=2; 100 * ($t1 - $t0) / ($hz * 10)" | bc) % of a core"
echo "peak memory: $(grep VmHWM "/proc/$game/status" | awk '{print $2 / 1024 " MB"}')"
