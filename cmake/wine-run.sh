#!/usr/bin/env bash
# Runs a cross-built Windows program under 32-bit Wine in the build's own Wine prefix:
#
#   wine-run.sh <wine prefix> <program.exe> [arguments...]
#
# ctest calls this for every test executable (the toolchain names it as the emulator).
# scripts/windows-tests makes a fresh prefix before the tests; when ctest runs on its own,
# the prefix is made here on first use, under a lock so that tests run side by side do not
# make it twice. No display is needed, and Wine writes nothing into the user's home.
set -euo pipefail

if (($# < 2)); then
  echo "usage: $0 <wine prefix> <program.exe> [arguments...]" >&2
  exit 2
fi
prefix=$1
shift

export WINEPREFIX=$prefix
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
# Without a display Wine uses its null graphics driver. No Mono or Gecko installer, no
# desktop menu entries.
unset DISPLAY WAYLAND_DISPLAY
# A test may add overrides of its own (for example winusb=n, so that a driver double beside
# the program is loaded rather than Wine's built-in library).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

if [[ ! -f $prefix/system.reg ]]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [[ ! -f $prefix/system.reg ]]; then
      if ! timeout 300 wineboot --init >/dev/null 2>&1 || ! timeout 120 wineserver -w; then
        echo "$0: could not make the Wine prefix $prefix" >&2
        exit 1
      fi
    fi
  ) 9>"$prefix.lock"
fi

exec wine "$@"
