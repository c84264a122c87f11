#!/usr/bin/env bash
# The Debian source packages the wasm libraries are built from, read through a private
# apt state (deb-src lines of its own), so the system's apt configuration stays as it is.
#   web/sources.sh served STATE                 refreshes STATE's source index and prints
#                                               "PACKAGE VERSION" for each library, the
#                                               version the mirror serves now (no download)
#   web/sources.sh fetch STATE PACKAGE VERSION DIR
#                                               unpacks that source into DIR with Debian's
#                                               patches and prints "debian", or, where only
#                                               the upstream tarball unpacks, "upstream"
set -euo pipefail

# Every library the game links, each with the version it is held at where the newest
# served one does not build (zlib's security update is served without its configure).
libraries=(
  zlib=1:1.2.13.dfsg-1 libpng1.6 freetype expat pcre2 fribidi harfbuzz fontconfig pixman
  cairo glib2.0 pango1.0 libsdl2 libsdl2-mixer sqlite3
)

apt_opts() {
  local state=$1
  printf '%s\n' -o "Dir::Etc::SourceList=$state/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o APT::Sandbox::User=root
}

# The deb-src lines: the Debian mirror the system is configured with, or Debian's own.
write_sources_list() {
  local state=$1 mirror
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/* 2>/dev/null |
             grep -oE 'https?://[^ ]*/debian/?( |$)' | head -n 1 | tr -d ' ' || true)
  mirror=${mirror:-http://deb.debian.org/debian}
  mirror=${mirror%/}
  mkdir -p "$state"/{lists/partial,cache/archives/partial}
  {
    echo "deb-src $mirror bookworm main"
    echo "deb-src $mirror bookworm-updates main"
    echo "deb-src ${mirror%/debian}/debian-security bookworm-security main"
  } >"$state/sources.list"
}

# The newest version of PACKAGE in the index.
newest() {
  local state=$1 pkg=$2 best="" v
  local opts
  mapfile -t opts < <(apt_opts "$state")
  while read -r v; do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done < <(apt-cache "${opts[@]}" showsrc --only-source "$pkg" 2>/dev/null |
             awk -v p="$pkg" '/^Package: / { ours = ($2 == p) } ours && /^Version: / { print $2 }')
  [ -n "$best" ] || { echo "web: the mirror serves no source package $pkg" >&2; return 1; }
  echo "$best"
}

served() {
  local state=$1 entry opts
  write_sources_list "$state"
  mapfile -t opts < <(apt_opts "$state")
  apt-get "${opts[@]}" update -q >"$state/update.log" 2>&1 ||
    { tail -n 5 "$state/update.log" >&2; echo "web: cannot read the mirror's source index" >&2; return 1; }
  for entry in "${libraries[@]}"; do
    if [[ $entry == *=* ]]; then
      echo "${entry%%=*} ${entry#*=}"
    else
      echo "$entry $(newest "$state" "$entry")"
    fi
  done
}

fetch() {
  local state=$1 pkg=$2 version=$3 dir=$4 opts
  mapfile -t opts < <(apt_opts "$state")
  local tmp="$dir.fetch"
  rm -rf "$tmp" && mkdir -p "$tmp"
  local kind=debian
  if ! (cd "$tmp" && apt-get "${opts[@]}" source -q "$pkg=$version" >log 2>&1); then
    local orig
    orig=$(ls "$tmp"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n 1 || true)
    [ -n "$orig" ] || { cat "$tmp/log" >&2; echo "web: cannot fetch the source of $pkg $version" >&2; return 1; }
    echo "web: $pkg $version: only the upstream tarball unpacks, building it without Debian's patches" >&2
    (cd "$tmp" && tar xf "$orig")
    kind=upstream
  fi
  local unpacked
  unpacked=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  mv "$unpacked" "$dir"
  rm -rf "$tmp"
  echo "$kind"
}

case "${1:-}" in
  served) served "$2" ;;
  fetch) fetch "$2" "$3" "$4" "$5" ;;
  *) echo "usage: web/sources.sh served STATE | fetch STATE PACKAGE VERSION DIR" >&2; exit 2 ;;
esac
