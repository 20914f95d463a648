#!/usr/bin/env bash
# Boards that misbehave, on a real kernel: the gadget serves the virtual
# board with a fault profile (silent, late and in one byte at a time, lost
# after its identification), and the program ends as it does against the
# same profile in-process: the same result, the same messages, the same
# exit status, and the same bytes sent, within its time-outs.
#
#   faults_test.sh PATH-TO-tolva-duzere-cli PATH-TO-tolva_board_gadget
set -uo pipefail
source "$(dirname "$0")/testbed_lib.sh"
testbed_begin "$1" "$2"
profiles=$kernel_root/sim/profiles
printf 'answer_delay_ms = 400\nanswer_chunk = 1\n' >"$work/late.profile"
# name | profile (a name alone: a file of this folder, which the guest
# sees as its working folder) | the command's words
cases=(
  "silent|$profiles/silent.profile|identify"
  "late|late.profile|run vpp 12 --seconds 0"
  "lost|$profiles/unplugged-after-identify.profile|run x1 --seconds 2"
)

{
  cat <<RUN
udev_and_builder
RUN
  for entry in "${cases[@]}"; do
    IFS='|' read -r name profile words <<<"$entry"
    cat <<RUN
plug_board --wire $name-wire.txt "$profile" || exit 1
timed $name as_user builder "\$cli" --trace $name-trace.txt $words </dev/null >$name.txt 2>&1
cp /home/builder/$name-trace.txt .
remove_board
RUN
  done
} | testbed_boot

for entry in "${cases[@]}"; do
  IFS='|' read -r name profile words <<<"$entry"
  [[ $profile == /* ]] || profile=$work/$profile
  # shellcheck disable=SC2086
  "$cli" --virtual-board="$profile" --trace "$work/$name-local-trace.txt" $words </dev/null \
    >"$work/$name-local.txt" 2>&1
  echo $? >"$work/$name-local.rc"
  check "$name: the same outcome as in-process" "$([[ $(left "$name.rc") == $(left "$name-local.rc") ]] &&
    diff -q "$work/$name.txt" "$work/$name-local.txt" >/dev/null; echo $?)" \
    "exit $(left "$name.rc"), in-process $(left "$name-local.rc")
$(diff "$work/$name-local.txt" "$work/$name.txt")"
  check "$name: the board received what the program sent in-process" \
    "$(diff <(grep '^>' "$work/$name-local-trace.txt") <(grep '^>' "$work/$name-wire.txt") >/dev/null
    echo $?)" "$(diff <(grep '^>' "$work/$name-local-trace.txt") <(grep '^>' "$work/$name-wire.txt"))"
  took "$name"
done
testbed_end
