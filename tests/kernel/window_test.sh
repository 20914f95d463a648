#!/usr/bin/env bash
# The window program on the test bed, on Qt's offscreen platform, as a
# member of plugdev: its port list names the board on the kernel's bus,
# connecting shows the board's identity, and unplugging the board while the
# X1 test polls it shows the lost-link message and offers to connect again.
#
#   window_test.sh PATH-TO-tolva_window_on_testbed PATH-TO-tolva_board_gadget
set -uo pipefail
source "$(dirname "$0")/testbed_lib.sh"
testbed_begin "$1" "$2"

testbed_boot <<RUN
udev_and_builder
plug_board || exit 1
home=/home/builder
AS_USER_LIMIT=90 as_user builder env QT_QPA_PLATFORM=offscreen "\$cli" >window.txt 2>&1 &
window=\$!
wait_for 60 test -e "\$home/running"
unplug_board
timed window wait_bounded 60 \$window
cp "\$home"/*.txt . 2>/dev/null
RUN

check "the window ends by its exit action" "$([[ $(left window.rc) == 0 ]]; echo $?)" \
  "$(left window.rc; left window.txt)"
check "the port list names the board on the kernel's bus" \
  "$(grep -q 'USB' "$work/ports.txt"; echo $?)" "$(left ports.txt)"
check "connected: the board's identity in the status bar" \
  "$(grep -q 'подключен' "$work/connected.txt" && grep -q 'Norvalis-Tolva' "$work/connected.txt"
  echo $?)" "$(left connected.txt)"
check "unplugged while X1 is polled: the lost-link message" \
  "$([[ $(left lost.txt) == "Связь с программатором потеряна." ]]; echo $?)" "$(left lost.txt)"
check "afterwards: connect is offered again" \
  "$(grep -q 'connect offered: yes' "$work/after.txt"; echo $?)" "$(left after.txt)"
took window
echo "ports: $(left ports.txt | tr "\n" " ")"; echo "status: $(left connected.txt | tr "\n" " ")"
testbed_end
