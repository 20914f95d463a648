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
# shellcheck source=xvfb_displays.sh
source "$here/xvfb_displays.sh"
start_xvfb 1280x900
export DISPLAY=$display
# Settings of its own: the Russian interface the texts below are in.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Zelmo"
printf '[Locale]\nLocaleID=1049\n' >"$XDG_CONFIG_HOME/Zelmo/Norvalis.conf"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" --virtual-board=x1-low \
  >"$work/out" 2>&1 &
pids+=($!)
# Debian's own Python, which has the GObject bindings of AT-SPI.
/usr/bin/python3 "$here/screen_reader_test.py"
