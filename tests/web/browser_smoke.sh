#!/usr/bin/env bash
# Serves the page on localhost and plays it in Debian's Chromium (smoke.mjs).
#   tests/web/browser_smoke.sh PAGE_DIR NATIVE_SHOTS_DIR OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
native_shots=$2
out=$3
[ -d "$here/node_modules/playwright-core" ] || (cd "$here" && npm ci --no-audit --no-fund >/dev/null)

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page" >"$out.server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done
# playwright needs the fetch API that the emscripten build switches off
env -u NODE_OPTIONS node "$here/smoke.mjs" "http://127.0.0.1:$port/" "$native_shots" "$out"
