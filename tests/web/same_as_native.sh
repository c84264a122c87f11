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

# run BUILD CASE SCRIPT...: the scripts one after the other on one save folder
run() {
  local build=$1 case=$2 script dir="$work/$2/$1"
  shift 2
  mkdir -p "$dir/shots"
  for script in "$@"; do
    local name
    name=$(basename "$script" .script)
    local args=(--headless --script "$here/scripts/$script" --save-dir "$dir/save"
                --trace "$dir/$name.trace" --mixdown "$dir/$name.wav" --shots "$dir/shots")
    if [ "$build" = native ]; then
      "$native" "${args[@]}" >"$dir/$name.out" 2>&1
    else
      FONTCONFIG_FILE="$work/page-fonts.conf" node "$wasm" "${args[@]}" >"$dir/$name.out" 2>&1
    fi || { echo "  $build $script: exit code $? ($(tail -n 1 "$dir/$name.out"))"; return 1; }
  done
}

# check CASE SCRIPT...
check() {
  local case=$1 ok=1 f
  shift
  run native "$case" "$@" || ok=0
  run web "$case" "$@" || ok=0
  if [ $ok = 1 ]; then
    for f in "$work/$case/native"/*.trace "$work/$case/native"/*.wav; do
      cmp -s "$f" "$work/$case/web/$(basename "$f")" ||
        { echo "  $(basename "$f") differs"; ok=0; }
    done
    for f in "$work/$case/native/shots"/*.png; do
      cp "$f" "$work/native-shots/"
      echo -n "  "
      node "$here/shot_diff.mjs" "$f" "$work/$case/web/shots/$(basename "$f")" || ok=0
    done
  fi
  if [ $ok = 1 ]; then
    echo "PASS $case"
    passed=$((passed + 1))
  else
    echo "FAIL $case"
    failed=$((failed + 1))
  fi
}

check title title.script
check pickup_drop pickup_drop.script
check continued_game continue_first.script continue_second.script

echo "headless: $passed passed, $failed failed"
[ $failed -eq 0 ]
