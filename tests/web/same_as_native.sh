#!/usr/bin/env bash
# Runs the scripts in tests/web/scripts/ headless in the native build (with the
# desktop's fonts) and in the wasm build under node (with the page's fonts, PAGE_FONTS);
# each case passes when the traces and the mixdowns are the same byte for byte and every
# shot is within shot_diff.mjs's tolerance. OUT keeps every run's files, and all the
# native shots together in OUT/native-shots.
#   tests/web/same_as_native.sh NATIVE_PLUMVALE NODE_PLUMVALE_JS OUT PAGE_FONTS
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native=$1
wasm=$2
work=$(realpath -m "$3")
page_fonts=$(realpath "$4")
export NODE_OPTIONS=--no-experimental-fetch  # node's fetch breaks emscripten's loader
rm -rf "$work"
mkdir -p "$work/native-shots"
# the page's fonts.conf names the folder the page mounts them at
sed "s|<dir>/fonts</dir>|<dir>$page_fonts</dir>|" "$page_fonts/fonts.conf" >"$work/page-fonts.conf"
passed=0 failed=0

# run BUILD CASE SCRIPT...: the scripts one after the other on one save folder; each
# run's exit code goes to NAME.rc
run() {
  local build=$1 case=$2 script dir="$work/$2/$1"
  shift 2
  mkdir -p "$dir/shots"
  for script in "$@"; do
    local name
    name=$(basename "$script" .script)
    local args=(--headless --script "$here/scripts/$script" --save-dir "$dir/save"
                --trace "$dir/$name.trace" --mixdown "$dir/$name.wav" --shots "$dir/shots")
    local rc=0
    if [ "$build" = native ]; then
      "$native" "${args[@]}" >"$dir/$name.out" 2>&1 || rc=$?
    else
      FONTCONFIG_FILE="$work/page-fonts.conf" node "$wasm" "${args[@]}" >"$dir/$name.out" 2>&1 || rc=$?
    fi
    echo "$rc" >"$dir/$name.rc"
  done
}

# same_files CASE PATTERN...: each native file matching is the same in the web run
same_files() {
  local case=$1 f ok=0
  shift
  for f in "$@"; do
    f=${f#"$work/$case/native/"}
    cmp -s "$work/$case/native/$f" "$work/$case/web/$f" || { echo "  $f differs"; ok=1; }
  done
  return $ok
}

tally() {
  if [ "$1" = 1 ]; then
    echo "PASS $2"
    passed=$((passed + 1))
  else
    echo "FAIL $2"
    failed=$((failed + 1))
  fi
}

# check CASE SCRIPT...: every run ends well; traces, mixdowns and shots agree
check() {
  local case=$1 ok=1 f
  shift
  run native "$case" "$@"
  run web "$case" "$@"
  for f in "$work/$case"/*/*.rc; do
    [ "$(cat "$f")" = 0 ] ||
      { echo "  ${f#"$work/$case/"}: exit code $(cat "$f") ($(tail -n 1 "${f%.rc}.out"))"; ok=0; }
  done
  if [ $ok = 1 ]; then
    same_files "$case" "$work/$case/native"/*.trace "$work/$case/native"/*.wav || ok=0
    for f in "$work/$case/native/shots"/*.png; do
      cp "$f" "$work/native-shots/"
      echo -n "  "
      node "$here/shot_diff.mjs" "$f" "$work/$case/web/shots/$(basename "$f")" || ok=0
    done
  fi
  tally $ok "$case"
}

# check_refused CASE SCRIPT: both builds stop at the bad line with exit code 1, the same
# output (the one-line error) and the same trace up to it
check_refused() {
  local case=$1 ok=1 f
  run native "$case" "$2"
  run web "$case" "$2"
  for f in "$work/$case"/*/*.rc; do
    [ "$(cat "$f")" = 1 ] || { echo "  ${f#"$work/$case/"}: exit code $(cat "$f"), not 1"; ok=0; }
  done
  same_files "$case" "$work/$case/native"/*.{out,trace} || ok=0
  [ $ok = 1 ] && echo "  $(tail -n 1 "$work/$case/web/$(basename "$2" .script).out")"
  tally $ok "$case"
}

check title title.script
check pickup_drop pickup_drop.script
check continued_game continue_first.script continue_second.script
check_refused bad_line bad_line.script

echo "headless: $passed passed, $failed failed"
[ $failed -eq 0 ]
