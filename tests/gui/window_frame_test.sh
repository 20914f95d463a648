#!/usr/bin/env bash
# The window under a real window manager (openbox on Xvfb): on a usual and
# on a small screen its whole frame, title bar included, lies on the screen,
# centred, once the window manager has framed it.
#
#   window_frame_test.sh PATH-TO-tolva-duzere
set -uo pipefail
program=$1
# shellcheck source=xvfb_displays.sh
source "$(dirname "$0")/xvfb_displays.sh"
failed=0

# frame DISPLAY: "left top right bottom" of the program's framed window, once known.
frame() {
  local id extents x y w h
  for _ in $(seq 100); do
    id=$(DISPLAY=$1 xdotool search --onlyvisible --name '^Tolva Duzere$' 2>/dev/null | head -n 1)
    if [[ -n $id ]]; then
      extents=$(DISPLAY=$1 xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$')
      if [[ -n $extents ]]; then
        IFS=', ' read -r l r t b <<<"$extents"
        eval "$(DISPLAY=$1 xwininfo -id "$id" |
          awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4}
               /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
        echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
        return 0
      fi
    fi
    sleep 0.1
  done
  return 1
}

# placed LEFT TOP RIGHT BOTTOM WIDTH HEIGHT: the frame lies on the screen, centred.
placed() {
  local left=$1 top=$2 right=$3 bottom=$4 width=$5 height=$6
  ((left >= 0 && top >= 0 && right <= width && bottom <= height &&
    (left - (width - right)) * (left - (width - right)) <= 4 &&
    (top - (height - bottom)) * (top - (height - bottom)) <= 4))
}

for screen in 1366x768 1024x600; do
  start_xvfb "$screen"
  DISPLAY=$display openbox >/dev/null 2>&1 &
  pids+=($!)
  # The program starts once the window manager runs: a window mapped before
  # it would be placed without its frame. Openbox says it runs by naming its
  # check window on the root; that can take seconds on a busy machine.
  for _ in $(seq 100); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" --virtual-board >"$work/out" 2>&1 &
  pids+=($!)
  width=${screen%x*}
  height=${screen#*x}
  # The window manager frames the window, then the window centres itself
  # with that frame: up to ten seconds on a busy machine.
  result=""
  for _ in $(seq 20); do
    result=$(frame "$display") || result=""
    [[ -n $result ]] && placed $result "$width" "$height" && break
    sleep 0.5
  done
  if [[ -z $result ]]; then
    failed=$((failed + 1))
    echo "FAILED $screen: no framed window"
  elif ! placed $result "$width" "$height"; then
    failed=$((failed + 1))
    echo "FAILED $screen: frame $result (left top right bottom) is not on the screen, centred"
  else
    echo "ok $screen: frame $result"
  fi
done
((failed == 0))
