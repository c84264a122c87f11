#!/usr/bin/env bash
# Builds the static WebAssembly libraries the game links (SDL2, SDL2_mixer, Cairo, Pango
# and what they stand on, SQLite) into PREFIX, from Debian's source packages plus our
# patches in web/patches/<library>/. WORK keeps the sources, build trees and a stamp per
# finished library, so a broken run goes on where it stopped. SOURCES names the version
# of each source package (web/sources.sh served), STATE is the apt state to fetch them
# with; PREFIX/sources.txt records what was built: package, version, and "debian" where
# Debian's patches were applied or "upstream" where only the upstream tarball unpacked.
#   web/build-prefix.sh PREFIX WORK SOURCES STATE
# Every compile runs under `nice -n 19`: the machine is shared with other builds.
set -euo pipefail

prefix=$1
work=$2
sources=$3
apt_state=$4
here=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc)
mkdir -p "$prefix"/{lib/pkgconfig,include} "$work"/{src,build,stamps}
: >"$prefix/sources.txt"

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
unset PKG_CONFIG_PATH
export CC="$here/toolchain/cc" CXX="$here/toolchain/c++" AR=emar RANLIB=emranlib
export CPPFLAGS="-I$prefix/include" CFLAGS="-O2" CXXFLAGS="-O2" LDFLAGS="-L$prefix/lib"

nice=(nice -n 19)

# --- sources ------------------------------------------------------------------------

# fetch PACKAGE: unpacks the version SOURCES names into src/PACKAGE, with Debian's
# patches and then ours, and records in the prefix what was built.
fetch() {
  local pkg=$1 dir="$work/src/$1" version kind
  version=$(awk -v p="$pkg" '$1 == p { print $2 }' "$sources")
  [ -n "$version" ] || { echo "web: $sources names no version of $pkg" >&2; exit 1; }
  if [ ! -d "$dir" ]; then
    rm -rf "$dir.new"
    kind=$("$here/sources.sh" fetch "$apt_state" "$pkg" "$version" "$dir.new")
    for p in "$here/patches/$pkg"/*.patch; do
      [ -e "$p" ] || continue
      patch -d "$dir.new" -p1 -s <"$p"
    done
    echo "$pkg $version $kind" >"$dir.new/.plumvale-source"
    mv "$dir.new" "$dir"
  fi
  cat "$dir/.plumvale-source" >>"$prefix/sources.txt"
}

# The upstream version of a fetched PACKAGE: 1:2.6.2+dfsg-2 is 2.6.2.
upstream_version() {
  awk -v p="$1" '$1 == p { v = $2; sub(/^[0-9]+:/, "", v); sub(/-[^-]*$/, "", v);
                            sub(/\+(dfsg|ds).*$/, "", v); print v }' "$sources"
}

# --- build helpers ------------------------------------------------------------------

# The prefix holds static libraries only: every pkg-config file names what its library
# needs as if asked with --static (meson and autotools consumers do not ask), and no
# threads flags (meson writes them; like the compiles, every link goes without threads).
static_pc_files() {
  local f
  for f in "$prefix"/lib/pkgconfig/*.pc; do
    [ -e "$f" ] || continue
    awk '
      function rest(line) { return substr(line, index(line, ":") + 1) }
      /^Requires\.private:/ { rp = rp " " rest($0); next }
      /^Requires:/ { r = r " " rest($0); next }
      /^Libs\.private:/ { lp = lp " " rest($0); next }
      /^Libs:/ { l = l " " rest($0); next }
      { print }
      END {
        sep = (r ~ /[^ ]/ && rp ~ /[^ ]/) ? "," : ""
        print "Requires:" r sep rp
        print "Libs:" l lp
      }' "$f" | sed -e 's/ -pthread//g' -e 's/ -sPTHREAD_POOL_SIZE=[0-9]*//g' >"$f.tmp"
    mv "$f.tmp" "$f"
  done
}

done_already() { [ -e "$work/stamps/$1" ]; }
mark_done() {
  static_pc_files
  touch "$work/stamps/$1"
  echo "web: built $1"
}

cross_file="$work/emscripten.cross"
cat >"$cross_file" <<EOF
[binaries]
c = '$CC'
cpp = '$CXX'
ar = 'emar'
ranlib = 'emranlib'
strip = 'emstrip'
pkgconfig = 'pkg-config'

[properties]
needs_exe_wrapper = true
# what GLib would otherwise find out by running programs
growing_stack = false
have_c99_vsnprintf = true
have_c99_snprintf = true
have_unix98_printf = true
va_val_copy = true

[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
EOF

# meson_lib NAME SRC_SUBDIR OPTIONS...
meson_lib() {
  local name=$1 src=$2; shift 2
  done_already "$name" && return
  rm -rf "$work/build/$name"
  "${nice[@]}" meson setup "$work/build/$name" "$work/src/$src" --cross-file "$cross_file" \
    --prefix "$prefix" --libdir lib --default-library static --buildtype release \
    --wrap-mode nofallback "$@" >"$work/build/$name.log" 2>&1 ||
    { tail -n 40 "$work/build/$name.log" >&2; exit 1; }
  "${nice[@]}" ninja -C "$work/build/$name" -j "$jobs" install >>"$work/build/$name.log" 2>&1 ||
    { tail -n 40 "$work/build/$name.log" >&2; exit 1; }
  mark_done "$name"
}

# cmake_lib NAME SRC_SUBDIR OPTIONS...
cmake_lib() {
  local name=$1 src=$2; shift 2
  done_already "$name" && return
  rm -rf "$work/build/$name"
  "${nice[@]}" emcmake cmake -S "$work/src/$src" -B "$work/build/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/build/$name.log" 2>&1 ||
    { tail -n 40 "$work/build/$name.log" >&2; exit 1; }
  "${nice[@]}" ninja -C "$work/build/$name" -j "$jobs" install >>"$work/build/$name.log" 2>&1 ||
    { tail -n 40 "$work/build/$name.log" >&2; exit 1; }
  mark_done "$name"
}

# --- the libraries, each before what needs it -----------------------------------------

static_pc_files  # a run that stopped between an install and its stamp

fetch zlib
if ! done_already zlib; then
  (cd "$work/src/zlib" && "${nice[@]}" ./configure --static --prefix="$prefix" &&
     "${nice[@]}" make -j "$jobs" install) >"$work/build/zlib.log" 2>&1 ||
    { tail -n 40 "$work/build/zlib.log" >&2; exit 1; }
  mark_done zlib
fi

fetch libpng1.6
cmake_lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

fetch freetype
meson_lib freetype freetype -Dpng=enabled -Dzlib=system -Dharfbuzz=disabled -Dbzip2=disabled \
  -Dbrotli=disabled

fetch expat
cmake_lib expat expat/expat -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF

fetch pcre2
cmake_lib pcre2 pcre2 -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF

fetch fribidi
meson_lib fribidi fribidi -Ddocs=false

fetch harfbuzz
meson_lib harfbuzz harfbuzz -Dglib=disabled -Dgobject=disabled -Dcairo=disabled -Dchafa=disabled \
  -Dicu=disabled -Dfreetype=enabled -Dtests=disabled -Ddocs=disabled -Dintrospection=disabled

fetch fontconfig
meson_lib fontconfig fontconfig -Ddoc=disabled -Dtests=disabled -Dtools=disabled \
  -Dcache-build=disabled -Dnls=disabled

# Without threads and thread-local storage, like the rest of the chain (see toolchain/cc).
fetch pixman
meson_lib pixman pixman -Dc_args=-DPIXMAN_NO_TLS -Dtls=disabled -Dopenmp=disabled \
  -Dgtk=disabled -Dlibpng=disabled -Dtests=disabled -Dtimers=false -Dgnuplot=false \
  -Dmmx=disabled -Dsse2=disabled -Dssse3=disabled -Dvmx=disabled -Darm-simd=disabled \
  -Dneon=disabled -Da64-neon=disabled -Diwmmxt=disabled -Dmips-dspr2=disabled \
  -Dloongson-mmi=disabled -Dgnu-inline-asm=disabled

fetch cairo
if ! done_already cairo; then
  (
    cd "$work/src/cairo"
    # Debian's patches leave the autotools outputs older than their inputs.
    find . -name Makefile.in -o -name configure -o -name aclocal.m4 -o -name config.h.in |
      xargs touch
    cp /usr/share/misc/config.sub /usr/share/misc/config.guess build/ 2>/dev/null || true
    "${nice[@]}" ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
      --disable-shared --enable-static --disable-xlib --disable-xcb --disable-xlib-xrender \
      --disable-gl --disable-glesv2 --disable-quartz --disable-win32 --disable-script \
      --disable-interpreter --disable-trace --disable-gobject --disable-ps --disable-pdf \
      --disable-svg --disable-valgrind --disable-symbol-lookup --enable-ft --enable-fc \
      --enable-png ax_cv_c_float_words_bigendian=no
    "${nice[@]}" make -C src -j "$jobs" install
  ) >"$work/build/cairo.log" 2>&1 || { tail -n 40 "$work/build/cairo.log" >&2; exit 1; }
  mark_done cairo
fi

# libffi has no wasm32 port: a stand-in that aborts if it is ever called (stubs/ffi.h).
# GLib also links three libc calls that emscripten lacks (stubs/libc_stubs.c).
if ! done_already stubs; then
  "${nice[@]}" "$CC" -O2 -c "$here/stubs/ffi_stub.c" -o "$work/build/ffi_stub.o"
  "${nice[@]}" "$CC" -O2 -c "$here/stubs/libc_stubs.c" -o "$work/build/libc_stubs.o"
  emar rcs "$prefix/lib/libffi.a" "$work/build/ffi_stub.o"
  emar rcs "$prefix/lib/libcstubs.a" "$work/build/libc_stubs.o"
  cp "$here/stubs/ffi.h" "$prefix/include/ffi.h"
  sed "s|@PREFIX@|$prefix|" "$here/stubs/libffi.pc.in" >"$prefix/lib/pkgconfig/libffi.pc"
  mark_done stubs
fi

fetch glib2.0
LDFLAGS="$LDFLAGS -lcstubs" meson_lib glib glib2.0 -Dlibmount=disabled -Dselinux=disabled \
  -Dxattr=false -Dtests=false -Dnls=disabled -Dman=false -Dgtk_doc=false -Dlibelf=disabled \
  -Dinstalled_tests=false -Ddtrace=false -Dsystemtap=false -Dglib_debug=disabled
# whoever links GLib links the stubs it needs
grep -q -- -lcstubs "$prefix/lib/pkgconfig/glib-2.0.pc" ||
  sed -i 's/^Libs: .*/& -lcstubs/' "$prefix/lib/pkgconfig/glib-2.0.pc"

fetch pango1.0
meson_lib pango pango1.0 -Dintrospection=disabled -Dgtk_doc=false -Dinstall-tests=false \
  -Dxft=disabled -Dlibthai=disabled -Dcairo=enabled -Dfreetype=enabled -Dfontconfig=enabled \
  -Dsysprof=disabled

fetch libsdl2
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

fetch libsdl2-mixer
cmake_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# SDL2_mixer writes a pkg-config file only for a shared library.
printf '%s\n' "prefix=$prefix" 'Name: SDL2_mixer' 'Description: SDL2_mixer' "Version: $(upstream_version libsdl2-mixer)" \
  'Requires: sdl2' "Libs: $prefix/lib/libSDL2_mixer.a" "Cflags: -I$prefix/include/SDL2" \
  >"$prefix/lib/pkgconfig/SDL2_mixer.pc"

# SQLite's single-file amalgamation, made by its own makefile (needs tclsh).
fetch sqlite3
if ! done_already sqlite; then
  (
    mkdir -p "$work/build/sqlite" && cd "$work/build/sqlite"
    CC=cc CFLAGS= CPPFLAGS= LDFLAGS= "$work/src/sqlite3/configure" --disable-tcl
    "${nice[@]}" make sqlite3.c
    "${nice[@]}" "$here/toolchain/cc" -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
      -c sqlite3.c -o sqlite3.o
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$prefix/include/"
    printf '%s\n' "prefix=$prefix" 'Name: sqlite3' 'Description: SQLite' "Version: $(upstream_version sqlite3)" \
      "Libs: $prefix/lib/libsqlite3.a" "Cflags: -I$prefix/include" >"$prefix/lib/pkgconfig/sqlite3.pc"
  ) >"$work/build/sqlite.log" 2>&1 || { tail -n 40 "$work/build/sqlite.log" >&2; exit 1; }
  mark_done sqlite
fi

# nlohmann-json is header-only: Debian's copy, with its CMake package, beside the rest.
if ! done_already json; then
  cp -r /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  mark_done json
fi
