#!/usr/bin/env bash
# The board unplugged in the middle of a run, on a real kernel: during
# `run x1` (while the program polls X1) and during `check` (while it waits
# for a reading with the supply on: the link is found lost at the next
# setting the program sends, after the reading is typed). Each ends within
# its time-outs with the lost-link message and exit 1, everything the board received before the
# unplug is what the program sent, and the board plugged in again is
# identified without restarting anything. The report of the check carries the
# connection doctor's findings on the guest.
#
#   unplug_test.sh PATH-TO-tolva-duzere-cli PATH-TO-tolva_board_gadget
set -uo pipefail
source "$(dirname "$0")/testbed_lib.sh"
testbed_begin "$1" "$2"

testbed_boot <<RUN
udev_and_builder
plug_board --wire wire.txt || exit 1
home=/home/builder
sent_lines() { cat "\$1" 2>/dev/null | grep -c '^>'; }
sent_more_than() { [ "\$(sent_lines "\$1")" -gt "\$2" ]; }
# Unplugs the board once the program has sent more than N lines, then
# waits for the program (PID) to end; its status in NAME.rc, the time
# from the unplug to its end in NAME.seconds.
unplug_after() {
  local name=\$1 lines=\$2 pid=\$3
  wait_for 30 sent_more_than "\$home/\$name-trace.txt" "\$lines"
  unplug_board
  timed "\$name" wait_bounded 30 "\$pid"
  sent_lines wire.txt >"\$name-to.txt"
  cp "\$home/\$name-trace.txt" .
}

# run x1: the handshake's four lines, the set, then the polls of X1.
sent_lines wire.txt >x1-from.txt
as_user builder sh -c "exec '\$cli' --trace x1-trace.txt run x1 --seconds 60 </dev/null" \
  >x1.txt 2>&1 &
unplug_after x1 7 \$!
replug_board
timed identify as_user builder "\$cli" identify >identify.txt 2>&1

# check: Vcc is set and the program waits for the reading; the readings
# come after the unplug. The board is not asked anything while the program
# waits for a reading, so the next setting is where the link is found lost.
sent_lines wire.txt >check-from.txt
mkfifo /tmp/readings
chmod 666 /tmp/readings
as_user builder sh -c "exec '\$cli' --trace check-trace.txt check --tests vcc --report report \
  </tmp/readings" >check.txt 2>&1 &
check_pid=\$!
exec 3>/tmp/readings
wait_for 30 sent_more_than "\$home/check-trace.txt" 4
unplug_board
printf "5.00\\n2.04\\ns\\ns\\n" >&3
timed check wait_bounded 30 \$check_pid
sent_lines wire.txt >check-to.txt
exec 3>&-
cp "\$home/check-trace.txt" "\$home/report.json" .
replug_board
timed identify-again as_user builder "\$cli" identify >identify-again.txt 2>&1
RUN

# ended NAME: exit 1, the lost-link message, within the bound of the time-outs.
ended_lost() {
  [[ $(left "$1.rc") == 1 ]] && grep -q '^message: Связь с программатором потеряна.$' "$work/$1.txt" &&
    awk '{exit !($1 < 10)}' "$work/$1.seconds"
}
# What the board received from the program (nothing after the unplug): the
# first lines the program sent, unchanged, past the handshake.
received_as_sent() {
  local from to got
  from=$(($(left "$1-from.txt") + 1))
  to=$(left "$1-to.txt")
  got=$(grep '^>' "$work/wire.txt" | sed -n "${from},${to}p")
  (($(wc -l <<<"$got") > 4)) &&
    diff <(echo "$got") <(grep '^>' "$work/$1-trace.txt" | head -n "$(wc -l <<<"$got")")
}
check "run x1 unplugged: the lost link, exit 1, at once" "$(ended_lost x1; echo $?)" \
  "$(left x1.rc; left x1.txt; took x1)"
check "run x1 unplugged: the board had what the program sent" \
  "$(received_as_sent x1 >/dev/null; echo $?)" "$(received_as_sent x1)"
check "plugged again: identified" "$([[ $(left identify.rc) == 0 ]] &&
  grep -q '^result: 4$' "$work/identify.txt"; echo $?)" "$(left identify.txt)"
check "check unplugged: the lost link, exit 1, at once" "$(ended_lost check; echo $?)" \
  "$(left check.rc; left check.txt; took check)"
check "check unplugged: the board had what the program sent" \
  "$(received_as_sent check >/dev/null; echo $?)" "$(received_as_sent check)"
check "check unplugged: the report says the link was lost, incomplete" "$(python3 -c '
import json, sys
s = json.load(open(sys.argv[1]))["summary"]
sys.exit(0 if (s["end"], s["verdict"]) == ("link_lost", "incomplete") else 1)' "$work/report.json"
  echo $?)" "$(left report.json | head -c 600)"
check "check unplugged: the report is valid and carries the doctor's findings on the guest" \
  "$(python3 -c '
import json, sys, jsonschema
report = json.load(open(sys.argv[1]))
jsonschema.validate(report, json.load(open(sys.argv[2])))
rows = {(f["check"], f["verdict"]) for f in report["connection"]}
sys.exit(0 if ("board on USB", "ok") in rows and ("group plugdev", "ok") in rows else 1)' \
    "$work/report.json" "$kernel_root/docs/check-report.schema.json"
  echo $?)" "$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["connection"])' \
    "$work/report.json" 2>&1 | head -c 1200)"
check "plugged again after check: identified" "$([[ $(left identify-again.rc) == 0 ]] &&
  grep -q '^result: 4$' "$work/identify-again.txt"; echo $?)" "$(left identify-again.txt)"
took x1
took check
took identify
took identify-again
testbed_end
