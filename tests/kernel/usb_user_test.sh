#!/usr/bin/env bash
# A builder without root on a real kernel: udev gives the board's node to
# plugdev by the program's rule; a member of plugdev finds, identifies and
# runs the board over the kernel's USB stack, and the bytes the board
# received are those the program sends to the virtual board in-process. A
# user outside plugdev is refused, and told why.
#
#   usb_user_test.sh PATH-TO-tolva-duzere-cli PATH-TO-tolva_board_gadget
set -uo pipefail
source "$(dirname "$0")/testbed_lib.sh"
testbed_begin "$1" "$2"

testbed_boot <<RUN
udev_and_builder
add_user stranger
plug_board --wire wire.txt || exit 1
ls /sys/class/udc >udc.txt
stat -c '%G %a' "\$(board_node)" >node.txt
as_user builder "\$cli" scan >scan.txt 2>&1
timed identify as_user builder "\$cli" --trace identify-trace.txt identify >identify.txt 2>&1
timed run as_user builder "\$cli" --trace run-trace.txt run vpp 12 --seconds 2 >run.txt 2>&1
cp /home/builder/identify-trace.txt /home/builder/run-trace.txt .
grep -c '^>' wire.txt >wire-before.txt
timed refused as_user stranger "\$cli" identify >refused.txt 2>&1
grep -c '^>' wire.txt >wire-after.txt
timed doctor as_user builder "\$cli" doctor >doctor.txt 2>&1
timed stranger-doctor as_user stranger "\$cli" doctor >stranger-doctor.txt 2>&1
RUN

check "the dummy controller is there" "$(grep -qx dummy_udc.0 "$work/udc.txt"; echo $?)" "$(left udc.txt)"
check "udev gives the node to plugdev, 0660" "$(grep -qx 'plugdev 660' "$work/node.txt"; echo $?)" \
  "$(left node.txt)"
check "scan finds the board on the kernel's USB bus" \
  "$(grep -q '^USB=.*vid_04d8&pid_fe6b#A001#' "$work/scan.txt"; echo $?)" "$(left scan.txt)"
check "a member of plugdev identifies the board" "$([[ $(left identify.rc) == 0 ]] &&
  grep -q '^result: 4$' "$work/identify.txt"; echo $?)" "$(left identify.txt; left gadget.log)"
check "the run leaves the board idle" "$([[ $(left run.rc) == 0 &&
  $(tail -n 1 "$work/run-trace.txt") == "> 04" ]] && grep -q '^> 04 16 ' "$work/run-trace.txt"
  echo $?)" "$(left run.txt; left run-trace.txt)"

# The same commands against the virtual board in this process: the board on
# the kernel's bus must have received the very same bytes, transfer by transfer.
"$cli" --virtual-board --trace "$work/local-identify.txt" identify >/dev/null 2>&1
"$cli" --virtual-board --trace "$work/local-run.txt" run vpp 12 --seconds 2 >/dev/null 2>&1
wanted=$(cat "$work/local-identify.txt" "$work/local-run.txt" | grep '^>')
check "the board received what the program sends in-process" \
  "$([[ $(grep '^>' "$work/wire.txt") == "$wanted" ]]; echo $?)" \
  "$(diff <(echo "$wanted") <(grep '^>' "$work/wire.txt"))"

check "outside plugdev: refused, and told it is the permission" "$([[ $(left refused.rc) != 0 ]] &&
  grep -q 'Нет прав на доступ к устройству USB.' "$work/refused.txt"; echo $?)" "$(left refused.txt)"
check "outside plugdev: nothing reached the board" \
  "$([[ $(left wire-before.txt) == "$(left wire-after.txt)" ]]; echo $?)" "$(tail -n 3 "$work/wire.txt")"
check "the doctor finds nothing wrong for a member of plugdev" "$([[ $(left doctor.rc) == 0 ]] &&
  grep -q '^\[ok\] *access to /dev/bus/usb/' "$work/doctor.txt" &&
  grep -q '^\[ok\] *udev rule /usr/lib/udev/rules.d/60-tolva-duzere.rules' "$work/doctor.txt"
  echo $?)" "$(left doctor.txt)"
check "the doctor tells the user outside plugdev to join it" "$([[ $(left stranger-doctor.rc) == 1 ]] &&
  grep -q '^\[PROBLEM\] *access to /dev/bus/usb/.*stranger is not in plugdev' "$work/stranger-doctor.txt" &&
  grep -q 'fix: sudo usermod -aG plugdev stranger' "$work/stranger-doctor.txt"; echo $?)" \
  "$(left stranger-doctor.txt)"
check "the refused open names the doctor's finding" \
  "$(grep -q '^hint:   sudo usermod -aG plugdev stranger' "$work/refused.txt"; echo $?)" "$(left refused.txt)"
took identify
took run
took refused
testbed_end
