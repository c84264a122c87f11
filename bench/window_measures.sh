#!/usr/bin/env bash
# Whole-process figures of the window under Xvfb, in two set-ups: the 1200 x 720 window
# and 1920 x 1080 full screen. Each run measures the time to the first picture, a still
# title screen over 10 s (CPU of the whole process, wake-ups of the event thread), the
# idle play page with its music on over 10 s (the same two), and peak memory over the
# whole run. Every figure is printed as the median of the runs [lowest - highest].
# The game opens whatever sound device SDL finds, as it does for a player; where it finds
# none (a machine without sound hardware or a sound server) the game plays without sound,
# and the still rows are named so: they then leave out the mixer's thread and the device's.
# Pin it with GAME_PIN="taskset -c N" (the game) and XVFB_PIN (the X server).
# With `whole`, the scenario test's walkthrough is also played once in the window at full
# screen, in real time (five minutes), and its peak memory printed.
#   bench/window_measures.sh [build/src/plumvale] [RUNS, default 3] [whole]
set -euo pipefail
bin=${1:-build/src/plumvale}
runs=${2:-3}
dir=$(mktemp -d)
xvfb="" game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# CPU time of every thread of the process, in nanoseconds.
cpu_ns() { awk '{s += $1} END {printf "%.0f\n", s}' /proc/"$1"/task/*/schedstat; }
# Times the event (main) thread went to sleep and woke again.
wakes() {
  awk '/voluntary_ctxt_switches/ {s += $2} END {print s}' "/proc/$1/task/$1/status"
}
wait_for() {  # PATTERN FILE SECONDS
  local end=$((SECONDS + $3))
  until grep -q "$1" "$2" 2>/dev/null; do
    [ $SECONDS -ge $end ] && { echo "timed out waiting for $1" >&2; cat "$dir/log" >&2; exit 1; }
    sleep 0.005
  done
}
# CPU percent of a core and wake-ups a second over 10 s; appends to two result files.
quiet_period() {  # NAME
  local c0 w0 c1 w1
  c0=$(cpu_ns "$game"); w0=$(wakes "$game")
  sleep 10
  c1=$(cpu_ns "$game"); w1=$(wakes "$game")
  echo "scale=3; ($c1 - $c0) / 100000000" | bc >>"$dir/$1.cpu"
  echo "scale=1; ($w1 - $w0) / 10" | bc >>"$dir/$1.wakes"
}
window_id() { DISPLAY=$display xdotool search --name '^Plumvale$' | head -1; }
click() {  # STAGE_X STAGE_Y WINDOW_W WINDOW_H
  local wid
  wid=$(window_id)
  DISPLAY=$display xdotool mousemove --window "$wid" \
    "$(echo "$1 * $3 / 800" | bc)" "$(echo "$2 * $4 / 480" | bc)" click 1
  # Out of the way again, so hover does not count as work.
  DISPLAY=$display xdotool mousemove --window "$wid" 0 0
}
median() {  # FILE: median [low - high]
  sort -g "$1" | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s [%s - %s]", m, v[1], v[NR]}'
}

one_run() {  # W H FLAGS...
  local w=$1 h=$2
  shift 2
  rm -rf "$dir/save" "$dir/trace"
  local start
  start=$(date +%s%N)
  DISPLAY=$display ${GAME_PIN:-} "$bin" --save-dir "$dir/save" --trace "$dir/trace" "$@" \
    >"$dir/log" 2>&1 &
  game=$!
  wait_for first_picture "$dir/trace" 10
  echo $((($(date +%s%N) - start) / 1000000)) >>"$dir/first"
  grep first_picture "$dir/trace" | sed 's/.*"width"/"width"/' | tr -d '}' >"$dir/size"
  # Xvfb has no window manager to stretch a full-screen window over the screen (the game
  # already draws at the screen's size): do it by hand, so clicks land where it draws.
  if [ "$*" = "--fullscreen" ]; then
    DISPLAY=$display xdotool windowmove "$(window_id)" 0 0 windowsize "$(window_id)" "$w" "$h"
  fi

  # The title is a still screen once the intro has ended.
  wait_for '"label":"start"' "$dir/trace" 30
  sleep 1
  quiet_period title
  # New game, then past the instructions to the play page (music on), left alone.
  click 191 283 "$w" "$h"
  wait_for '"label":"inst"' "$dir/trace" 5
  sleep 4
  click 656 414 "$w" "$h"
  wait_for '"label":"gamepage"' "$dir/trace" 5
  sleep 2
  quiet_period play
  grep VmHWM "/proc/$game/status" | awk '{print $2 / 1024}' >>"$dir/memory"
  # The game says so when no sound device opens (once its sounds are made, seconds in).
  grep -m1 'no audio device' "$dir/log" >>"$dir/silent" || true
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=""
}

start_xvfb() {  # SCREEN_W SCREEN_H
  rm -f "$dir/display"
  ${XVFB_PIN:-} Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
  xvfb=$!
  until [ -s "$dir/display" ]; do sleep 0.05; done
  display=:$(head -1 "$dir/display")
}
stop_xvfb() {
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

setup() {  # NAME SCREEN_W SCREEN_H WINDOW_W WINDOW_H FLAGS...
  local name=$1 sw=$2 sh=$3
  shift 3
  rm -f "$dir"/*.cpu "$dir"/*.wakes "$dir/first" "$dir/memory" "$dir/silent"
  start_xvfb "$sw" "$sh"
  for _ in $(seq "$runs"); do one_run "$@"; done
  stop_xvfb
  local silent=0 sound=""
  [ -s "$dir/silent" ] && silent=$(wc -l <"$dir/silent")
  if [ "$silent" = "$runs" ]; then
    sound=", no sound device"
  elif [ "$silent" != 0 ]; then
    sound=", no sound device in $silent of $runs runs"
  fi
  echo "== $name ($(cat "$dir/size")), median of $runs runs [lowest - highest]"
  if [ "$silent" = 0 ]; then
    echo "sound device: the one SDL found"
  else
    echo "sound device: none found, the game played without sound: $(head -1 "$dir/silent")"
  fi
  echo "first picture after start: $(median "$dir/first") ms"
  echo "still title$sound: $(median "$dir/title.cpu") % of a core, $(median "$dir/title.wakes") wake-ups a second"
  echo "idle play page, music on$sound: $(median "$dir/play.cpu") % of a core, $(median "$dir/play.wakes") wake-ups a second"
  echo "peak memory: $(median "$dir/memory") MB"
}

# The walkthrough from the intro to the escape, at full screen; the game stays five
# seconds on the end screen, so its peak is read while it still runs.
whole_game() {
  local script=$dir/walkthrough.script peak=0 start
  cat "$(dirname "$0")/../tests/scenario/walkthrough.script" >"$script"
  echo "wait 5000" >>"$script"
  start_xvfb 1920 1080
  rm -rf "$dir/save"
  start=$SECONDS
  DISPLAY=$display ${GAME_PIN:-} "$bin" --fullscreen --save-dir "$dir/save" \
    --script "$script" >"$dir/log" 2>&1 &
  game=$!
  while kill -0 "$game" 2>/dev/null; do
    peak=$(awk '/VmHWM/ {print $2 / 1024}' "/proc/$game/status" 2>/dev/null || echo "$peak")
    sleep 1
  done
  local status=0
  wait "$game" || status=$?
  game=""
  stop_xvfb
  [ "$status" = 0 ] || { echo "the walkthrough failed:" >&2; cat "$dir/log" >&2; exit 1; }
  echo "== whole game at full screen 1920 x 1080, the walkthrough in $((SECONDS - start)) s"
  echo "peak memory: $peak MB"
  if grep -q 'no audio device' "$dir/log"; then
    echo "sound device: none found, the game played without sound: $(grep -m1 'no audio device' "$dir/log")"
  fi
}

uptime
setup "window 1200 x 720" 1280 800 1200 720
setup "full screen 1920 x 1080" 1920 1080 1920 1080 --fullscreen
if [ "${3:-}" = whole ]; then whole_game; fi
