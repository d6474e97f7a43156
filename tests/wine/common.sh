# Sourced by the Wine test scripts.

hf_wine_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# wine_case AREA [CASE]: the frame of a case script of tests/wine_AREA/, which begins
#   here=$(cd "$(dirname "$0")" && pwd); source "$here/../wine/common.sh"; wine_case AREA "${1:-}"
# Sets name (CASE), work (the case's folder of results, $HF_NATIVE_BUILD_DIR/wine-AREA/CASE)
# and run (run-wine.sh); defines fail MESSAGE (names the case, exits 1), check EXPRESSION WHAT
# (an awk expression that must hold), and seen NAME and value NAME (the NAME=value line of
# $work/client.out, the client's output, and of $work/summary.txt, a flight's summary).
wine_case() {
  name=${2:-}
  work="$HF_NATIVE_BUILD_DIR/wine-$1${name:+/$name}"
  run="$hf_wine_dir/run-wine.sh"
  fail() { echo "FAIL${name:+ ($name)}: $*" >&2; exit 1; }
  check() { awk "BEGIN { exit !($1) }" || fail "$2 ($1)"; }
  seen() { sed -n "s/^$1=//p" "$work/client.out"; }
  value() { sed -n "s/^$1=//p" "$work/summary.txt"; }
}

# winpath PATH: the path as a Wine program sees it (drive Z: is the root).
winpath() { local p; p=$(realpath -m "$1"); echo "Z:${p//\//\\}"; }

# copy_release EDITION FOLDER: FOLDER becomes a fresh copy of the edition's release folder
# (the program, its zone file and its sounds), as a pilot installs it. Fails, saying so, when
# the cross build made no release folder.
copy_release() {
  local release="$HF_WIN32_BUILD_DIR/release/Hookfast_$1"
  [ -f "$release/Hookfast_$1.exe" ] || { echo "no release folder $release" >&2; return 1; }
  rm -rf "$2" && mkdir -p "$2" && cp -r "$release/." "$2/"
}

# wine_arch_of EXE: win32 or win64, the prefix kind that runs the Windows program EXE (from
# the machine field of its PE header).
wine_arch_of() {
  local at machine
  at=$(od -An -t u4 -j 60 -N 4 "$1" 2>/dev/null | tr -d ' ') || return 1
  [ -n "$at" ] || return 1
  machine=$(od -An -t x2 -j $((at + 4)) -N 2 "$1" | tr -d ' ')
  case "$machine" in
    014c) echo win32 ;;
    8664) echo win64 ;;
    *) return 1 ;;
  esac
}

# build_said DIR: which build of the Windows programs DIR holds, in one line for a run to say
# what it proved: the shipped 32-bit build, or the 64-bit build of the same sources that stands
# in for it where Wine runs no 32-bit programs (there the release check proves the 32-bit
# arithmetic by inspection).
build_said() {
  case "$(wine_arch_of "$1/sim/fsstandin.exe")" in
    win32) echo "the shipped 32-bit build ($1)" ;;
    win64) echo "the 64-bit build ($1), standing in for the shipped 32-bit one, which Wine cannot" \
                "run here; its SSE2 arithmetic is checked by inspection (ctest -L release)" ;;
    *) echo "no Windows build in $1" ;;
  esac
}

# use_wine_loader ARCH FOLDER: makes `wine` (and the programs Wine starts by that name, such as
# wineboot) start ARCH programs. Debian's `wine` always takes the 32-bit loader when it is
# installed, also where the kernel cannot run it; for win64 FOLDER gets a `wine` that takes
# the 64-bit one, and goes first on PATH.
use_wine_loader() {
  [ "$1" = win64 ] || return 0
  local loader=/usr/lib/wine/wine64
  [ -x "$loader" ] || return 1
  mkdir -p "$2" || return 1
  for name in wine wine-stable; do
    printf '#!/bin/sh\nexec %s "$@"\n' "$loader" >"$2/$name" && chmod +x "$2/$name" || return 1
  done
  export WINELOADER=$loader PATH="$2:$PATH"
}
