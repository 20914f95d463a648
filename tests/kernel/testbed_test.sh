#!/usr/bin/env bash
# The command line against the board on a real Linux kernel: in a QEMU
# guest running Debian's own kernel, the board is a USB gadget on the dummy
# host controller (tolva_board_gadget), and the program finds it through
# sysfs and libudev, opens it with libusb and runs its workflows over the
# kernel's USB stack, as with a board on a cable.
#
#   testbed_test.sh PATH-TO-tolva-duzere-cli PATH-TO-tolva_board_gadget
set -uo pipefail
cli=$1
gadget=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/lib/kernel-testbed.sh
source "$root/scripts/lib/kernel-testbed.sh"
kernel_testbed_prepare || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What the guest runs, as root, with the build machine's files where they are.
cat >"$work/run.sh" <<RUN
"$gadget" >gadget.log 2>&1 &
for _ in \$(seq 100); do grep -q "gadget ready" gadget.log && break; sleep 0.1; done
for _ in \$(seq 100); do [ -e /sys/bus/usb/devices/1-1/1-1:1.0/ep_81 ] && break; sleep 0.1; done
ls /sys/class/udc >udc.txt
"$cli" scan >scan.txt 2>&1
"$cli" --trace identify-trace.txt identify >identify.txt 2>&1
echo \$? >identify.rc
"$cli" --trace run-trace.txt run vpp 12 --seconds 0 >run.txt 2>&1
echo \$? >run.rc
RUN

KERNEL_TESTBED_ACCEL=$(kernel_testbed_accel)
export KERNEL_TESTBED_ACCEL
started=$(date +%s)
if ! kernel_testbed_run "$work"; then
  echo "FAILED: the guest did not finish; its console:" >&2
  tail -n 30 "$work/console" >&2
  exit 1
fi
echo "guest ($KERNEL_TESTBED_ACCEL) done in $(($(date +%s) - started)) s"

failed=0
check() {  # check NAME CONDITION-RESULT DETAILS
  if [[ $2 == 0 ]]; then
    echo "ok $1"
  else
    failed=$((failed + 1))
    printf 'FAILED %s\n%s\n' "$1" "$3"
  fi
}
check "the dummy controller is there" "$(grep -qx dummy_udc.0 "$work/udc.txt"; echo $?)" \
  "$(cat "$work/udc.txt" "$work/out" 2>/dev/null)"
check "scan finds the board on the kernel's USB bus" \
  "$(grep -q '^USB=.*vid_04d8&pid_fe6b#A001#' "$work/scan.txt"; echo $?)" "$(cat "$work/scan.txt")"
check "identify over libusb" "$([[ $(cat "$work/identify.rc") == 0 ]] &&
  grep -q '^result: 4$' "$work/identify.txt"; echo $?)" \
  "$(cat "$work/identify.txt" "$work/gadget.log" 2>/dev/null)"
check "the handshake on the wire" "$(head -n 1 "$work/identify-trace.txt" | grep -qx '> 00'; echo $?)" \
  "$(cat "$work/identify-trace.txt")"
check "a run leaves the board idle" "$([[ $(cat "$work/run.rc") == 0 &&
  $(tail -n 1 "$work/run-trace.txt") == "> 04" ]] && grep -q '^> 04 16 ' "$work/run-trace.txt"
  echo $?)" "$(cat "$work/run.txt" "$work/run-trace.txt")"
((failed == 0))
