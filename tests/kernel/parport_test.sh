#!/usr/bin/env bash
# The parallel port on a real kernel: QEMU's emulated port at 0x378 with
# parport_pc and ppdev, and no board behind it. The kernel's side: without
# ppdev the port has no node and the user is told to load it; a user
# outside the group lp is told to join it; while the printer driver lp
# holds the port, the exclusive claim is refused and the user is told so;
# a member of lp opens it and the open gives up within its time-out. QEMU's
# port with nothing on it reads as already answering, so the open gives up
# at its first look (registers left as they are, control 01); ppdev's
# release and close must leave them so.
#
#   parport_test.sh PATH-TO-tolva-duzere-cli PATH-TO-tolva_board_gadget
set -uo pipefail
source "$(dirname "$0")/testbed_lib.sh"
testbed_begin "$1" "$2"

testbed_boot <<RUN
start_udev
modprobe parport_pc
# udev loads ppdev by itself once the port is there; it is taken away first.
udevadm settle --timeout=20
lsmod | grep -q '^ppdev' && echo loaded-by-udev >ppdev-autoloaded.txt
rmmod ppdev 2>/dev/null
add_user builder lp
add_user stranger
control_register() { dd if=/dev/port bs=1 skip=890 count=1 2>/dev/null | od -An -tx1 | tr -d ' '; }
ls /dev/parport* >nodes-without-ppdev.txt 2>&1
as_user builder "\$cli" scan >scan.txt 2>&1
timed no-ppdev as_user builder "\$cli" identify LPT1 >no-ppdev.txt 2>&1
as_user builder "\$cli" doctor >doctor-no-ppdev.txt 2>&1
modprobe ppdev
udevadm settle --timeout=20
stat -c '%G %a' /dev/parport0 >node.txt
timed no-group as_user stranger "\$cli" identify LPT1 >no-group.txt 2>&1
timed open as_user builder "\$cli" --trace open-trace.txt identify LPT1 >open.txt 2>&1
control_register >control-after.txt
modprobe lp
timed lp-holds as_user builder "\$cli" identify LPT1 >lp-holds.txt 2>&1
as_user builder "\$cli" doctor >doctor-lp.txt 2>&1
rmmod lp
timed lp-gone as_user builder "\$cli" identify LPT1 >lp-gone.txt 2>&1
RUN

refused_with() {  # refused_with NAME TEXT: not identified, and TEXT said
  [[ $(left "$1.rc") != 0 ]] && grep -q "$2" "$work/$1.txt"
}
check "without ppdev: no node" "$(grep -q 'No such file' "$work/nodes-without-ppdev.txt"; echo $?)" \
  "$(left nodes-without-ppdev.txt)"
check "scan lists the port" "$(grep -q '^LPT1' "$work/scan.txt"; echo $?)" "$(left scan.txt)"
check "without ppdev: told to load it" \
  "$(refused_with no-ppdev 'sudo modprobe ppdev'; echo $?)" "$(left no-ppdev.txt)"
check "with ppdev: /dev/parport0 is lp's, 0660" "$([[ $(left node.txt) == "lp 660" ]]; echo $?)" \
  "$(left node.txt)"
check "outside lp: told to join the group" \
  "$(refused_with no-group 'join the group lp'; echo $?)" "$(left no-group.txt)"
check "a member of lp: no board answers; the open gives up within its time-out" \
  "$(refused_with open 'Не могу установить связь с программатором.' &&
    awk '{exit !($1 < 15)}' "$work/open.seconds"; echo $?)" "$(left open.txt; took open)"
control=$(left control-after.txt)
check "the port's control register is as the open left it (01) after ppdev let it go" \
  "$([[ ${control:1:1} == 1 ]]; echo $?)" "control register: $control"
check "lp holds the port: told so" \
  "$(refused_with lp-holds 'another driver or program holds the port'; echo $?)" "$(left lp-holds.txt)"
check "lp gone: the port opens again (and no board answers)" \
  "$(refused_with lp-gone 'Не могу установить связь с программатором.' &&
    ! grep -q 'cannot use' "$work/lp-gone.txt"; echo $?)" "$(left lp-gone.txt)"
check "the doctor: ppdev not loaded" \
  "$(grep -A1 '^\[warning\] *ppdev' "$work/doctor-no-ppdev.txt" | grep -q 'sudo modprobe ppdev'
  echo $?)" "$(left doctor-no-ppdev.txt)"
check "the doctor: lp holds the port" \
  "$(grep -A1 '^\[warning\] *printer driver lp' "$work/doctor-lp.txt" | grep -q 'sudo rmmod lp'
  echo $?)" "$(left doctor-lp.txt)"
took no-ppdev
took open
took lp-holds
testbed_end
