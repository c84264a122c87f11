#!/usr/bin/env bash
# The window as the player gets it: full screen under Xvfb, the game from its start (the
# intro, Continue) through bench/walk.script's 23 changes of view (rooms, close-ups and
# the way back, with drags from the bag between them), in real time with whatever sound
# device SDL finds, every picture timed by the game itself (--frame-times: from the start
# of its drawing to the end of its present). Per screen size and run it prints the frames
# of the walk (from the play page on): median, p99 and worst; the present's share of the
# drawing thread's time; each view change from the tap to the end of the present of the
# picture showing it (in frames of 60 Hz too); the first picture after start; the peak
# memory of the whole run; sound_device=0 where SDL found none and the game played
# without sound.
#   bench/window_walk.sh [build/src/plumvale] [RUNS, default 3] [SIZES, default "1920x1080 3840x2160"]
# One line of figures a run, "walk WxH run N: name=value ...", for bench/report to gather.
set -euo pipefail
bin=${1:-build/src/plumvale}
runs=${2:-3}
sizes=${3:-1920x1080 3840x2160}
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
xvfb="" game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The walk continues a game saved with the first six rooms open: the walkthrough played
# headless up to the workshop (pg5).
awk '{print} /^tap pg5$/ {exit}' "$here/../tests/scenario/walkthrough.script" >"$dir/open.script"
echo quit >>"$dir/open.script"
"$bin" --headless --script "$dir/open.script" --save-dir "$dir/opened" >/dev/null

start_xvfb() {  # W H
  rm -f "$dir/display"
  ${XVFB_PIN:-} Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp 3>"$dir/display" \
    >/dev/null 2>&1 &
  xvfb=$!
  until [ -s "$dir/display" ]; do sleep 0.05; done
  display=:$(head -1 "$dir/display")
}
stop_xvfb() {
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

one_run() {  # W H RUN
  rm -rf "$dir/save" "$dir/trace" "$dir/frames"
  cp -r "$dir/opened" "$dir/save"
  local start peak=0 now status=0
  start=$(date +%s%N)
  DISPLAY=$display ${GAME_PIN:-} "$bin" --fullscreen --save-dir "$dir/save" --trace "$dir/trace" \
    --frame-times "$dir/frames" --script "$here/walk.script" >"$dir/log" 2>&1 &
  game=$!
  local first=""
  while kill -0 "$game" 2>/dev/null; do
    if [ -z "$first" ] && grep -q first_picture "$dir/trace" 2>/dev/null; then
      first=$((($(date +%s%N) - start) / 1000000))
    fi
    now=$(awk '/VmHWM/ {print $2 / 1024}' "/proc/$game/status" 2>/dev/null || true)
    [ -n "$now" ] && peak=$now
    sleep 0.02
  done
  wait "$game" || status=$?
  game=""
  [ "$status" = 0 ] || { echo "the walk failed:" >&2; cat "$dir/log" >&2; exit 1; }
  # 0 where the game found no sound device and played without sound (it says so).
  local sound=1
  grep -q 'no audio device' "$dir/log" && sound=0
  python3 "$here/walk_figures.py" "$dir/trace" "$dir/frames" |
    sed "s/^/walk ${1}x${2} run $3: first_picture_ms=${first:-0} peak_mb=$peak sound_device=$sound /"
}

uptime
for size in $sizes; do
  w=${size%x*} h=${size#*x}
  start_xvfb "$w" "$h"
  for run in $(seq "$runs"); do one_run "$w" "$h" "$run"; done
  stop_xvfb
done
