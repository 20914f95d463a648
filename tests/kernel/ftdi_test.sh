#!/usr/bin/env bash
# The board behind an FTDI chip on a real kernel, with the chip's serial
# driver ftdi_sio bound to it (/dev/ttyUSB0) as on many machines: the
# program takes the interface from ftdi_sio, works the board, and gives
# the interface back, so /dev/ttyUSB0 is there again after it; while
# another program holds /dev/ttyUSB0, the program leaves it alone and says
# that the device is busy.
#
# Debian's ftdi_sio does not list the board's product id, so on a plain
# machine it leaves the board alone; it is told the id here.
#
#   ftdi_test.sh PATH-TO-tolva-duzere-cli PATH-TO-tolva_board_gadget
set -uo pipefail
source "$(dirname "$0")/testbed_lib.sh"
testbed_begin "$1" "$2"

testbed_boot <<RUN
udev_and_builder dialout
modprobe ftdi_sio
echo "0403 fe6b" >/sys/bus/usb-serial/drivers/ftdi_sio/new_id
plug_board --ftdi --wire wire.txt || exit 1
wait_for 10 test -e /dev/ttyUSB0
interface_driver() { basename "\$(readlink /sys/bus/usb/devices/1-1/1-1:1.0/driver)"; }
interface_driver >driver-before.txt
as_user builder "\$cli" scan >scan.txt 2>&1
timed identify as_user builder "\$cli" --trace identify-trace.txt identify >identify.txt 2>&1
timed run as_user builder "\$cli" --trace run-trace.txt run vpp 12 --seconds 0 >run.txt 2>&1
cp /home/builder/*-trace.txt .
wait_for 5 test -e /dev/ttyUSB0
interface_driver >driver-after.txt
ls /dev/ttyUSB* >tty-after.txt 2>&1
# Another program of the same user holds the chip's serial port (a
# terminal program, say; another user's open files are not to be seen).
stty -F /dev/ttyUSB0 clocal
as_user builder sh -c 'exec sleep 60 <>/dev/ttyUSB0' &
holder=\$!
sleep 0.5
grep -c '^>' wire.txt >wire-before.txt
timed held as_user builder "\$cli" identify >held.txt 2>&1
as_user builder "\$cli" doctor >doctor-held.txt 2>&1
grep -c '^>' wire.txt >wire-after.txt
interface_driver >driver-held.txt
kill -0 \$holder && echo alive >holder.txt
RUN

check "ftdi_sio had the board" "$([[ $(left driver-before.txt) == ftdi_sio ]]; echo $?)" \
  "$(left driver-before.txt; left gadget.log)"
check "scan finds the FTDI board" "$(grep -q '^USB=.*vid_0403&pid_fe6b' "$work/scan.txt"; echo $?)" \
  "$(left scan.txt)"
check "identify through libftdi" "$([[ $(left identify.rc) == 0 ]] &&
  grep -q '^result: 4$' "$work/identify.txt"; echo $?)" "$(left identify.txt)"
check "the run leaves the board idle" "$([[ $(left run.rc) == 0 &&
  $(tail -n 1 "$work/run-trace.txt") == "> 04" ]]; echo $?)" "$(left run.txt; left run-trace.txt)"
"$cli" --virtual-board=healthy-d2xx --trace "$work/local-identify.txt" identify >/dev/null 2>&1
"$cli" --virtual-board=healthy-d2xx --trace "$work/local-run.txt" run vpp 12 --seconds 0 \
  >/dev/null 2>&1
wanted=$(cat "$work/local-identify.txt" "$work/local-run.txt" | grep '^>')
check "the board received what the program sends in-process" \
  "$([[ $(grep '^>' "$work/wire.txt" | head -n "$(left wire-before.txt)") == "$wanted" ]]
  echo $?)" \
  "$(diff <(echo "$wanted") <(grep '^>' "$work/wire.txt"))"
check "ftdi_sio has the board again afterwards" "$([[ $(left driver-after.txt) == ftdi_sio ]] &&
  grep -qx /dev/ttyUSB0 "$work/tty-after.txt"; echo $?)" "$(left driver-after.txt; left tty-after.txt)"
check "/dev/ttyUSB0 held: refused as busy" "$([[ $(left held.rc) != 0 ]] &&
  grep -q 'Устройство USB занято другой программой.' "$work/held.txt"; echo $?)" "$(left held.txt)"
check "/dev/ttyUSB0 held: its holder keeps it" "$([[ $(left driver-held.txt) == ftdi_sio &&
  $(left holder.txt) == alive && $(left wire-before.txt) == "$(left wire-after.txt)" ]]; echo $?)" \
  "$(left driver-held.txt; left holder.txt)"
check "the doctor: the chip's serial port is in use" \
  "$(grep -q '^\[PROBLEM\] *ftdi_sio: another program' "$work/doctor-held.txt"; echo $?)" \
  "$(left doctor-held.txt)"
took identify
took run
took held
testbed_end
