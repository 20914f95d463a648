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

# Wine keeps the host's QT_* variables from Windows programs (they are meant for the host's
# Qt) and passes WINEQT_* on as QT_*: the tests' own settings, such as QT_QPA_PLATFORM, go
# that way.
for name in $(compgen -e); do
  if [[ $name == QT_* ]]; then export "WINE$name=${!name}"; fi
done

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

# The parallel port LPT1 of the tests: a file of the prefix's own. Wine opens a DOS device
# such as LPT1 through the link dosdevices/lpt1. Whenever Wine starts, its mount manager
# links the ports named in HKLM\Software\Wine\Ports and then the parallel ports it detects
# on this machine, from LPT1 on; with LPT1 named there, no port of this machine becomes LPT1.
# The registry entry is written once per prefix (Wine has to run for it, about two seconds);
# the link is made here as well, so it is in place before the mount manager has run.
lpt1=$prefix/tolva-lpt1
if [[ ! -f $lpt1 ]]; then
  (
    flock 9
    if [[ ! -f $lpt1 ]]; then
      wine reg add 'HKLM\Software\Wine\Ports' /v LPT1 /t REG_SZ /d "$lpt1" /f >/dev/null ||
        echo "$0: could not name LPT1 in the registry of $prefix" >&2
      : >"$lpt1"
    fi
  ) 9>"$prefix.lock"
fi
if [[ $(readlink "$prefix/dosdevices/lpt1" || true) != "$lpt1" ]]; then
  ln -sfn "$lpt1" "$prefix/dosdevices/lpt1"
fi

exec wine "$@"
