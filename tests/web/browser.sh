#!/usr/bin/env bash
# Serves the page on localhost as a host would (web/serve.py) and plays it in Debian's
# Chromium: smoke.mjs at the desktop's ratio, phones.mjs on emulated phones and a tablet
# against native shots made at their scales.
#   tests/web/browser.sh PAGE_DIR NATIVE_PLUMVALE NATIVE_SHOTS_DIR OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
native=$2
native_shots=$3
out=$4
[ -d "$here/node_modules/playwright-core" ] || (cd "$here" && npm ci --no-audit --no-fund >/dev/null)
rm -rf "$out"
mkdir -p "$out"

# The native shots of the title, "How to play" and the first room at the phones' scales.
mkdir -p "$out/native"
for scale in 2 3; do
  mkdir -p "$out/native/$scale"
  "$native" --headless --script "$here/scripts/title.script" --save-dir "$out/native/save-$scale" \
    --shots "$out/native/$scale" --shot-scale "$scale" >"$out/native/$scale.out" 2>&1 ||
    { echo "  FAILED: the native shots at scale $scale: $(tail -n 1 "$out/native/$scale.out")"; exit 1; }
done

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 "$here/../../web/serve.py" "$page" "$port" >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done
# The server sends the wasm's brotli copy, its gzip copy or the file itself, as the
# browser asks, with the encoding and the type a browser needs to compile it as it comes.
ok=0
for asked in "br, gzip:br:.br" "gzip:gzip:.gz" "identity::"; do
  IFS=: read -r accept encoding suffix <<<"$asked"
  headers=$(curl -sf -H "Accept-Encoding: $accept" -D - -o "$out/served" "http://127.0.0.1:$port/index.wasm")
  got=$(tr -d '\r' <<<"$headers" | awk -F': ' 'tolower($1) == "content-encoding" { print $2 }')
  type=$(tr -d '\r' <<<"$headers" | awk -F': ' 'tolower($1) == "content-type" { print $2 }')
  if [ "$got" = "$encoding" ] && [ "$type" = application/wasm ] && cmp -s "$out/served" "$page/index.wasm$suffix"; then
    echo "  ok: index.wasm asked with '$accept' comes as '${got:-itself}' ($type)"
  else
    echo "  FAILED: index.wasm asked with '$accept' came as '$got' ($type), or not as the file's copy"
    ok=1
  fi
done

# playwright needs the fetch API that the emscripten build switches off
run() { env -u NODE_OPTIONS node "$here/$1" "http://127.0.0.1:$port/" "${@:2}" || ok=1; }
run smoke.mjs "$native_shots" "$out/smoke"
run phones.mjs "$out/native" "$out/phones"
run offline.mjs "$native_shots" "$out/offline"
exit $ok
