# Helpers for what a scenario runs in the guest, as root, in /testbed (the
# host's folder of the scenario). Sourced by the scenario's run.sh.

gadget_bin=${TOLVA_GADGET:?}
ffs_udc=/sys/kernel/config/usb_gadget/tolva/UDC

# start_udev: the system's udev, with its rules and the package's, as on a machine.
start_udev() {
  /lib/systemd/systemd-udevd --daemon 2>udevd.log
  udevadm trigger --action=add >/dev/null 2>&1
  udevadm settle --timeout=20
}

# udev_and_builder [GROUP,...]: the program's udev rule where the package
# puts it, udev running, and the user builder in plugdev (and GROUPs).
udev_and_builder() {
  cp "$kernel_root/packaging/linux/60-tolva-duzere.rules" /usr/lib/udev/rules.d/
  start_udev
  add_user builder "plugdev${1:+,$1}"
}

# plug_board [GADGET OPTIONS...]: the board appears on the bus, as plugged in;
# returns once the kernel has enumerated it (and udev, if running, has done).
plug_board() {
  "$gadget_bin" "$@" >gadget.log 2>&1 &
  gadget_pid=$!
  wait_for 10 grep -q "gadget ready" gadget.log || {
    echo "the gadget did not start:" >&2
    cat gadget.log >&2
    return 1
  }
  wait_for_device
}

wait_for_device() {
  wait_for 10 test -e /sys/bus/usb/devices/1-1/1-1:1.0 || {
    echo "the board was not enumerated" >&2
    return 1
  }
  [ -d /run/udev ] && udevadm settle --timeout=20
  return 0
}

# remove_board: the gadget unplugged and taken down, so that another can be plugged.
remove_board() {
  local g=/sys/kernel/config/usb_gadget/tolva
  echo "" >"$g/UDC" 2>/dev/null
  kill "$gadget_pid" 2>/dev/null
  wait "$gadget_pid" 2>/dev/null
  umount /dev/ffs-tolva
  rm -f "$g/configs/c.1/ffs.tolva"
  rmdir "$g/configs/c.1/strings/0x409" "$g/configs/c.1" "$g/functions/ffs.tolva" \
    "$g/strings/0x409" "$g"
}

# unplug_board / replug_board: the gadget leaves the bus and comes back.
unplug_board() { echo "" >"$ffs_udc"; }
replug_board() {
  echo dummy_udc.0 >"$ffs_udc"
  wait_for_device
}

# The board's node in /dev/bus/usb.
board_node() {
  printf '/dev/bus/usb/%03d/%03d\n' "$(cat /sys/bus/usb/devices/1-1/busnum)" \
    "$(cat /sys/bus/usb/devices/1-1/devnum)"
}

# wait_for SECONDS COMMAND...: polls COMMAND every 0.1 s until it succeeds.
wait_for() {
  local tries=$(($1 * 10))
  shift
  while ! "$@" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# add_user NAME [GROUP,...]: a user of the guest, with a home.
add_user() {
  useradd -m ${2:+-G "$2"} "$1"
}

# as_user NAME COMMAND...: runs COMMAND as NAME with NAME's groups and a clean
# environment, as after logging in; its working folder is NAME's home. It
# is ended (SIGTERM, then SIGKILL) if it runs past AS_USER_LIMIT seconds.
as_user() {
  local name=$1
  shift
  (cd "/home/$name" && exec timeout --kill-after=5 "${AS_USER_LIMIT:-60}" \
    setpriv --reuid="$name" --regid="$name" --init-groups --reset-env -- "$@")
}

# wait_bounded SECONDS PID: waits for PID to end, its status returned; a
# process still there after SECONDS is killed and says so (status 124).
wait_bounded() {
  local seconds=$1 pid=$2
  if ! wait_for "$seconds" eval "! kill -0 $pid"; then
    echo "process $pid still running after $seconds s: killed" >&2
    kill -9 "$pid"
    wait "$pid"
    return 124
  fi
  wait "$pid"
}

# timed NAME COMMAND...: runs COMMAND, keeps its status in NAME.rc and how
# long it took in NAME.seconds.
timed() {
  local name=$1 started status
  shift
  started=$(date +%s.%N)
  "$@"
  status=$?
  echo "$status" >"$name.rc"
  echo "$(date +%s.%N) $started" | awk '{printf "%.1f\n", $1 - $2}' >"$name.seconds"
  return $status
}
