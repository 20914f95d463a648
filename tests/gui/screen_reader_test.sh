#!/usr/bin/env bash
# The window as assistive technology sees it: the real program on Xvfb with
# its accessibility bridge on, in a D-Bus session of its own where the
# accessibility bus starts on demand, read and driven through AT-SPI by
# screen_reader_test.py.
#
#   screen_reader_test.sh PATH-TO-tolva-duzere
set -uo pipefail
if [[ -z ${TOLVA_IN_BUS:-} ]]; then
  TOLVA_IN_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2>/dev/null
fi
program=$1
here=$(dirname "$0")
work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&"$fd"
exec {fd}<&-
export DISPLAY=:$number
# Settings of its own: the Russian interface the texts below are in.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Zelmo"
printf '[Locale]\nLocaleID=1049\n' >"$XDG_CONFIG_HOME/Zelmo/Norvalis.conf"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" --virtual-board=x1-low \
  >"$work/out" 2>&1 &
pids+=($!)
# Debian's own Python, which has the GObject bindings of AT-SPI.
/usr/bin/python3 "$here/screen_reader_test.py"
