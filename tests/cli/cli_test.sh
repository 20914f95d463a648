#!/usr/bin/env bash
# tolva-duzere-cli as a script uses it: exact output lines and exit codes.
#   cli_test.sh PATH-TO-tolva-duzere-cli
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# expect NAME STATUS EXPECTED-STDOUT -- ARGS...
expect() {
  local name=$1 status=$2 expected=$3
  shift 4
  local out rc
  out=$("$cli" "$@" 2>"$work/stderr")
  rc=$?
  if [[ $rc == "$status" && $out == "$expected" ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED %s: exit %s (wanted %s)\n--- got:\n%s\n--- wanted:\n%s\n--- stderr:\n%s\n' \
      "$name" "$rc" "$status" "$out" "$expected" "$(cat "$work/stderr")"
  fi
}

# expect_error NAME STDERR-PATTERN -- ARGS...: exit 2, one line on stderr, nothing on stdout.
expect_error() {
  local name=$1 pattern=$2
  shift 3
  expect "$name" 2 "" -- "$@"
  if [[ $(wc -l <"$work/stderr") != 1 ]] || ! grep -q -- "$pattern" "$work/stderr"; then
    failed=$((failed + 1))
    printf 'FAILED %s: stderr is not one line matching %s:\n%s\n' "$name" "$pattern" \
      "$(cat "$work/stderr")"
  fi
}

# pass_or_fail STATUS NAME DETAILS: a check that passed when STATUS is 0.
pass_or_fail() {  # pass_or_fail CONDITION-STATUS NAME DETAILS
  if [[ $1 == 0 ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED %s\n%s\n' "$2" "$3"
  fi
}

expect "identify a healthy virtual board" 0 "result: 4
status: подключен
model: Norvalis-Tolva версия 1.2.3, зарузчик 2.1" -- --virtual-board identify

printf 'signature = TVY\n' >"$work/tvy.profile"
expect "identify a foreign board" 1 "message: Ожидается программатор Norvalis-Tolva, а сигнатура этой модели TVY.
result: 1
status: найден
model: " -- --virtual-board="$work/tvy.profile" identify

printf 'transport = d2xx\nproduct = USB Interface for Zelmo Programmer\nhardware_id = 9\n' \
  >"$work/d2xx.profile"
expect "identify over D2XX, unknown model" 0 "result: 4
status: подключен
model: Zezuda Model версия 1.2.3, зарузчик 2.1" -- --virtual-board="$work/d2xx.profile" identify

expect "identify a port that is not there" 1 "message: Не могу установить связь с программатором.
result: 0
status: 
model: " -- --virtual-board identify LPT7

expect "scan lists the virtual board" 0 \
  'USB=\\?\usb#vid_04d8&pid_fe6b#TOLVA-VIRTUAL#{58d07210-27c1-11dd-bd0b-0800200c9a66}' \
  -- --virtual-board scan

expect "the trace holds every transfer" 0 "result: 4
status: подключен
model: Norvalis-Tolva версия 1.2.3, зарузчик 2.1" -- --virtual-board --trace "$work/t.txt" identify
wanted_trace="> 00
< 54 56 58 01 01 02 03 21 00 0A 8C 3A 8C 3A
> 01
< 55 AA 4E 6F 72 76 61 6C 69 73 2D 54 6F 6C 76 61 20 74 65 73 74 20 66 69 72 6D 77 61 72 65 2E 00
> 07
< 30
> 05
< 00 00 00 00"
if [[ $(cat "$work/t.txt") == "$wanted_trace" ]]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  printf 'FAILED trace:\n%s\n' "$(cat "$work/t.txt")"
fi

expect "run vcc holds a second and resets" 0 "result: 4
status: подключен
model: Norvalis-Tolva версия 1.2.3, зарузчик 2.1" -- --virtual-board --trace "$work/run.txt" run vcc 5 --seconds 1
if [[ $(sed -n 9p "$work/run.txt") == "> 04 14 70 91" && $(tail -n 1 "$work/run.txt") == "> 04" &&
  $(wc -l <"$work/run.txt") == 10 ]]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  printf 'FAILED run trace:\n%s\n' "$(cat "$work/run.txt")"
fi

expect "run xvcc shows the feedback that changes" 0 "result: 4
status: подключен
model: Norvalis-Tolva версия 1.2.3, зарузчик 2.1
feedback: 1.84
feedback: 4.50/1.84" -- --virtual-board run xvcc 4.5 on --seconds 0

expect "run against a foreign board stops after identify" 1 "message: Ожидается программатор Norvalis-Tolva, а сигнатура этой модели TVY.
result: 1
status: найден
model: " -- --virtual-board="$work/tvy.profile" run vpp 13 --seconds 0

# A board on the virtual parallel port: each open takes its five seconds of pauses.
printf 'transport = lpt\n' >"$work/lpt.profile"
expect "scan lists the virtual parallel port" 0 "LPT1=888" -- --virtual-board="$work/lpt.profile" scan
expect "run over the parallel port" 0 "result: 4
status: подключен
model: Norvalis-Tolva версия 1.2.3, зарузчик 2.1
feedback: 1.82" -- --virtual-board="$work/lpt.profile" \
  --trace "$work/lpt.txt" run vpp 12 --port LPT1 --seconds 0
if [[ $(sed -n '1p;56p' "$work/lpt.txt" | tr '\n' '|') == "> 00|> 04|" &&
  $(tail -n 1 "$work/lpt.txt") == "> 04" ]]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  printf 'FAILED parallel-port trace:\n%s\n' "$(cat "$work/lpt.txt")"
fi
printf 'transport = lpt\nsilent = yes\n' >"$work/lpt-silent.profile"
expect "a parallel-port board that never answers" 1 "message: Не могу установить связь с программатором.
result: 0
status: 
model: " -- --virtual-board="$work/lpt-silent.profile" identify LPT1

printf 'x1 = low\n' >"$work/x1.profile"
out=$("$cli" --virtual-board="$work/x1.profile" run x1 --seconds 1.5 </dev/null)
if [[ $? == 0 && $(grep -c '^x1: Низкий$' <<<"$out") -ge 1 && $(grep -c '^x1:' <<<"$out") == $(grep -c '^x1: Низкий$' <<<"$out") ]]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  printf 'FAILED run x1:\n%s\n' "$out"
fi

# A refused voltage says what is wrong with it, before anything is opened.
voltage_refusals=(
  "2.715|2.715 has more than the two decimals"
  "9,9|9,9 is not a voltage the test takes (2.70 to 5.00 V)"
  "4.5.1|4.5.1 is not a number of volts"
  "4,5,|4,5, is not a number of volts"
)
for refusal in "${voltage_refusals[@]}"; do
  IFS='|' read -r value pattern <<<"$refusal"
  rm -f "$work/refused.txt"
  expect_error "run vcc $value refused" "$pattern" -- \
    --virtual-board --trace "$work/refused.txt" run vcc "$value"
  pass_or_fail "$([[ ! -e $work/refused.txt ]]; echo $?)" "run vcc $value: nothing opened" ""
done
# A decimal comma is the user's own: 4,5 sets 4.50 V as 4.5 does.
for typed in 4.5 4,5; do
  "$cli" --virtual-board --trace "$work/comma-$typed.txt" run vcc "$typed" --seconds 0 \
    >/dev/null 2>&1
done
pass_or_fail "$(cmp -s "$work/comma-4.5.txt" "$work/comma-4,5.txt" &&
  grep -q '^> 04 14 ' "$work/comma-4,5.txt"; echo $?)" "run vcc 4,5 sets what 4.5 sets" \
  "$(cat "$work/comma-4,5.txt")"
expect_error "an unknown signal" "unknown signal SDA" -- --virtual-board run pin SDA high
expect_error "a missing switch" "run xvpp takes 2 argument" -- --virtual-board run xvpp 6
expect_error "a bad time" "--seconds takes a number" -- --virtual-board run x1 --seconds soon

# A reader that leaves once it has what it wants is no failure of a command
# that had written everything; a run that still holds the board stops at once.
"$cli" --virtual-board identify | grep -q "^result: 4$"
pass_or_fail "$([[ ${PIPESTATUS[0]} == 0 ]]; echo $?)" "identify | grep -q: exit 0" ""
"$cli" --virtual-board --trace "$work/held.txt" run vpp 13 --seconds 60 2>"$work/stderr" |
  head -n 1 >/dev/null
status=${PIPESTATUS[0]}
pass_or_fail "$([[ $status == 141 && $(tail -n 1 "$work/held.txt") == "> 04" ]]; echo $?)" \
  "run | head: stopped at once, idle, exit 141" "exit $status; $(tail -n 1 "$work/held.txt")"

# An empty port name (an unset variable) never means the first board, nor
# does a second --port replace the first: refused before anything is opened.
port_refusals=(
  '--port ""|--port: the port name is empty|run vpp 13 --port ""'
  '--port=|--port: the port name is empty|run vpp 13 --port='
  'identify ""|identify: the port name is empty|identify ""'
  'check ""|check: the port name is empty|check ""'
  'check --port=|--port: the port name is empty|check --port='
  'a second --port|--port: one port only, given twice|run vpp 13 --port USB --port LPT1'
  'a second check port|--port: one port only, given twice|check USB --port USB'
)
for refusal in "${port_refusals[@]}"; do
  IFS='|' read -r name pattern words <<<"$refusal"
  eval "words=($words)"
  rm -f "$work/refused-trace"
  expect_error "$name" "$pattern" -- --virtual-board --trace "$work/refused-trace" "${words[@]}"
  pass_or_fail "$([[ ! -e $work/refused-trace ]]; echo $?)" "$name: nothing opened" \
    "$(cat "$work/refused-trace" 2>/dev/null)"
done

# The program's options before, after and between the command's words; the
# trace shows that each run reached the board and left it idle.
healthy_run="result: 4
status: подключен
model: Norvalis-Tolva версия 1.2.3, зарузчик 2.1"
placements=(
  "--virtual-board --trace $work/p.txt run pin D2/X2 pulse --seconds 0"
  "run pin D2/X2 pulse --seconds 0 --trace $work/p.txt --virtual-board"
  "run --trace=$work/p.txt pin --virtual-board D2/X2 --seconds=0 pulse"
  "--seconds 0 run pin D2/X2 --virtual-board pulse --trace $work/p.txt"
)
for line in "${placements[@]}"; do
  rm -f "$work/p.txt"
  # shellcheck disable=SC2086
  expect "options placed: $line" 0 "$healthy_run" -- $line
  if [[ $(tail -n 1 "$work/p.txt" 2>/dev/null) != "> 04" ]]; then
    failed=$((failed + 1))
    echo "FAILED options placed: $line: the trace does not end idle"
  fi
done
expect "scan takes options after the command" 0 \
  'USB=\\?\usb#vid_04d8&pid_fe6b#TOLVA-VIRTUAL#{58d07210-27c1-11dd-bd0b-0800200c9a66}' \
  -- scan --virtual-board
expect_error "an option of run given to identify" "--port is an option of run" -- \
  --virtual-board identify --port USB

# An example profile found by its name (in the source tree, or installed).
expect "a profile by name" 0 "result: 4
status: подключен
model: Norvalis-Tolva версия 1.2.3, зарузчик 2.1" -- identify --virtual-board=healthy-d2xx
expect_error "an unknown profile name" "cannot read the board profile no-such-board" -- \
  --virtual-board=no-such-board scan

# Without a board or a port, stdout stays empty and stderr says so; with ports,
# stderr stays quiet.
out=$("$cli" scan 2>"$work/stderr")
rc=$?
if [[ $rc == 0 && -z $out && $(cat "$work/stderr") == "tolva-duzere-cli: no port found"* ]] ||
  [[ $rc == 0 && -n $out && ! -s "$work/stderr" ]]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  printf 'FAILED scan of the real system: exit %s\n--- stdout:\n%s\n--- stderr:\n%s\n' "$rc" \
    "$out" "$(cat "$work/stderr")"
fi

expect_error "probe takes one port" "probe: one port only, given twice" -- probe USB LPT1
expect_error "probe's seconds" "--seconds takes a number of seconds" -- probe --seconds soon
expect_error "probe takes no tests" "--tests is an option of check" -- probe --tests vcc
# The probe follows a wire that moves from TXD (X2:2) to MISO (X2:6) to ground
# (X2:10): one line per change, and the idle command last.
printf 'x1_wire = X2:2, X2:6 @ 48, X2:10 @ 96\n' >"$work/moving.profile"
"$cli" --virtual-board="$work/moving.profile" --trace "$work/probe-trace.txt" probe \
  --seconds 1.5 >"$work/probe.txt" 2>&1
probe_rc=$?
pass_or_fail "$( ((probe_rc == 0)) &&
  [[ $(grep '^x1 probe: ' "$work/probe.txt") == $'x1 probe: signal TXD\nx1 probe: signal MISO\nx1 probe: low all the time' ]] &&
  [[ $(grep '^>' "$work/probe-trace.txt" | tail -n 1) == "> 04" ]]; echo $?)" \
  "the probe follows a moving wire and leaves the board idle" \
  "$(cat "$work/probe.txt"; tail -n 3 "$work/probe-trace.txt")"
# Two signals bridged under the wire: the pair, then once that they are
# connected; as JSON lines too.
printf 'x1_wire = X2:17\nwiring_bridged = D0 D1\n' >"$work/bridged.profile"
"$cli" --virtual-board="$work/bridged.profile" probe --seconds 0.5 --json >"$work/pair.json" 2>&1
pass_or_fail "$(python3 -c 'import json, sys
o = [json.loads(line) for line in open(sys.argv[1])]
assert o[-2:] == [{"finding": "signals D0 and D1 together", "kind": "pair", "signals": ["D0", "D1"]},
                  {"connected": ["D0", "D1"], "warning": "Signals D0 and D1 are connected: check the soldering"}], o' \
  "$work/pair.json" 2>&1 >/dev/null; echo $?)" "the probe says once that a pair is connected" \
  "$(cat "$work/pair.json")"
expect_error "meter needs a meter" "meter needs a meter" -- meter
expect_error "meter takes one meter" "meter takes one meter" -- meter virtual scpi-dmm
expect_error "meter reads no board" "--port is an option of run" -- meter virtual --port USB
expect_error "meter is no board" "meter reads a meter, not a virtual board" -- --virtual-board meter virtual
# The test bed's meter read through libsigrok, with no board: a reading a second.
"$cli" meter virtual:offset=4.98 --seconds 1.5 --json >"$work/meter.json" 2>&1
meter_rc=$?
pass_or_fail "$( ((meter_rc == 0)) && python3 -c 'import json, sys
lines = open(sys.argv[1]).read().splitlines()
assert lines[0] == "meter: Agilent Technologies 34405A", lines
o = json.loads(lines[1])
assert o["value"] == 4.98 and o["quantity"] == "voltage" and o["dc"], o' "$work/meter.json"; echo $?)" \
  "the meter command reads the test-bed meter" "$(cat "$work/meter.json")"
# run with a meter: the meter's reading beside the test (the test bed's meter
# reads the virtual board's TP1: Vcc 4.5 V as its code sets it); a meter that
# cannot be read is refused before the board is opened.
"$cli" --virtual-board run vcc 4.5 --seconds 2.5 --meter virtual >"$work/run-meter.txt" 2>&1
pass_or_fail "$(grep -q '^meter: 4.4999 V DC$' "$work/run-meter.txt"; echo $?)" \
  "run prints the meter's reading" "$(cat "$work/run-meter.txt")"
"$cli" --virtual-board --trace "$work/run-meter-trace.txt" run vcc 5 --meter scpi-dmm:conn=tcp-raw/127.0.0.1/1 \
  >/dev/null 2>"$work/run-meter-err.txt"
run_meter_rc=$?
pass_or_fail "$( ((run_meter_rc == 2)) && grep -q 'cannot read the meter' "$work/run-meter-err.txt" &&
  ! grep -q '^>' "$work/run-meter-trace.txt"; echo $?)" "run refuses a meter it cannot read first" \
  "$(cat "$work/run-meter-err.txt")"
expect_error "probe takes no meter" "--meter is an option of run and check" -- probe --meter virtual
expect_error "unknown command" "unknown command frobnicate" -- frobnicate
expect_error "doctor takes no words" "doctor takes no arguments" -- doctor USB
expect_error "doctor looks at this computer" "doctor looks at this computer" -- --virtual-board doctor
# The doctor on this computer: every line a finding; exit 0 without a
# problem, 1 with one; with --json each line an object with its verdict.
"$cli" doctor >"$work/doctor.txt" 2>&1
doctor_rc=$?
"$cli" doctor --json >"$work/doctor.json" 2>&1
json_rc=$?
problems=$(grep -c '^\[PROBLEM\]' "$work/doctor.txt")
pass_or_fail "$( ((doctor_rc == json_rc && (doctor_rc == 1) == (problems > 0))) &&
  grep -Eq '^\[(ok|warning|PROBLEM|n/a)\] +board on USB: ' "$work/doctor.txt" &&
  python3 -c 'import json, sys
for line in open(sys.argv[1]):
    assert json.loads(line)["verdict"] in ("ok", "warning", "problem", "not_applicable")' \
    "$work/doctor.json"; echo $?)" "the doctor's findings and exit status" \
  "$(cat "$work/doctor.txt" "$work/doctor.json")"
expect_error "unknown option" "unknown option --frob" -- --frob scan
expect_error "no command" "no command" --
expect_error "missing profile" "cannot read the board profile" -- --virtual-board="$work/none" scan
printf 'signature = TVX\nx1 = maybe\n' >"$work/bad.profile"
expect_error "bad profile line" "line 2: bad value 'maybe' for x1" -- \
  --virtual-board="$work/bad.profile" identify
# A refused open names its cause: a second message line, and a hint on standard error.
for refusal in permission busy gone; do
  case $refusal in
    permission) line="Нет прав на доступ к устройству USB." hint="^hint: (access to|udev|no permission)" ;;
    busy) line="Устройство USB занято другой программой." hint="^hint: another program holds" ;;
    gone) line="Устройство USB не найдено." hint="^hint: the USB device is gone" ;;
  esac
  printf 'refuse_open = %s\n' "$refusal" >"$work/refused.profile"
  expect "an open refused ($refusal)" 1 "message: Не могу установить связь с программатором.
message: $line
result: 0
status: 
model: " -- --virtual-board="$work/refused.profile" identify
  ok=0
  grep -Eq -- "$hint" "$work/stderr" || ok=1
  grep -vq '^hint: ' "$work/stderr" && ok=1
  pass_or_fail $ok "the hint for $refusal" "$(cat "$work/stderr")"
done
printf 'refuse_open = permission\n' >"$work/refused.profile"
"$cli" --virtual-board="$work/refused.profile" identify >/dev/null 2>"$work/stderr"
# The hint is the doctor's: never a path of the source tree, and where no
# rule is installed, the command that writes it.
ok=0
grep -q 'packaging/' "$work/stderr" && ok=1
if grep -q '^\[PROBLEM\] *udev rule: ' "$work/doctor.txt"; then
  grep -q "^hint:   sudo tee /etc/udev/rules.d/60-tolva-duzere.rules >/dev/null <<'RULE'$" \
    "$work/stderr" || ok=1
fi
pass_or_fail $ok "the permission hint is the doctor's finding" "$(cat "$work/stderr")"

# Bad files: one line, exit 2, nothing sent to any board.
expect_error "a directory as the profile" "the board profile .* is not a regular file" -- \
  --virtual-board="$work" --trace "$work/dir.txt" identify
[[ ! -s "$work/dir.txt" ]] || { failed=$((failed + 1)); echo "FAILED: a refused profile sent bytes"; }
expect_error "/dev/zero as the profile" "the board profile /dev/zero is not a regular file" -- \
  --virtual-board=/dev/zero identify
head -c 70000 /dev/zero | tr '\0' '#' >"$work/large.profile"
expect_error "a profile over 64 KiB" "is larger than 64 KiB" -- \
  --virtual-board="$work/large.profile" identify
printf 'x1 = low\nsilent = no\nx1 = high\n' >"$work/twice.profile"
expect_error "a key given twice" "line 3: duplicate key x1 (first on line 1)" -- \
  --virtual-board="$work/twice.profile" identify
printf 'signature = %s\n' "$(head -c 60000 /dev/zero | tr '\0' A)" >"$work/long.profile"
expect_error "a long line is quoted in 40 characters" \
  "line 1: bad value 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\.\.\.' for signature$" -- \
  --virtual-board="$work/long.profile" identify
printf 'x1 = \033]0;pwned\007\n' >"$work/escape.profile"
expect_error "escape sequences are not echoed" "bad value '\\\\x1B\]0;pwned\\\\x07' for x1" -- \
  --virtual-board="$work/escape.profile" identify
expect_error "an option's escape sequence is not echoed" 'unknown option --x\\x1B\[2J' -- \
  $'--x\e[2J' scan
printf '\xEF\xBB\xBFsignature = TVY\nsilent = false\n' >"$work/bom.profile"
expect "a byte-order mark is skipped, false is no" 1 "message: Ожидается программатор Norvalis-Tolva, а сигнатура этой модели TVY.
result: 1
status: найден
model: " -- --virtual-board="$work/bom.profile" identify
if [[ -w /dev/full ]]; then
  expect "a trace that cannot be written fails the run" 1 "result: 4
status: подключен
model: Norvalis-Tolva версия 1.2.3, зарузчик 2.1" -- --virtual-board --trace /dev/full identify
  if [[ $(cat "$work/stderr") != "tolva-duzere-cli: cannot write the trace file /dev/full" ]]; then
    failed=$((failed + 1))
    printf 'FAILED: the trace failure is not reported once:\n%s\n' "$(cat "$work/stderr")"
  fi
fi
expect_error "too many arguments" "at most one port" -- --virtual-board identify USB LPT1

# Answers that come late and in pieces, over each transport, on the real clock.
for transport in winusb mchp d2xx; do
  printf 'transport = %s\nproduct = KordUSB for Norvalis\nanswer_delay_ms = 30\nanswer_chunk = 2\n' \
    "$transport" >"$work/late.profile"
  [[ $transport == d2xx ]] || sed -i '/^product/d' "$work/late.profile"
  model="Norvalis-Tolva версия 1.2.3, зарузчик 2.1"
  expect "late answers in pieces over $transport" 0 "result: 4
status: подключен
model: $model" -- --virtual-board="$work/late.profile" identify
done

# A lost link, as a table: a board that stops answering after N commands, against
# identify and each of the six tests. Identification takes four commands
# (00 01 07 05); a run then sends 04 and its setting (two commands for x1)
# before polling X1 every 200 ms. A read the board leaves unanswered waits
# out its 10 s, so the cases run side by side.
table_tests=(identify "vcc 4.5" "vpp 12" "xvcc 5 on" "xvpp 12 on" "pin D0 pulse" x1)
case_args() {  # case_args TEST: the words after the options
  if [[ $1 == identify ]]; then
    echo identify
  else
    echo "run $1 --seconds $([[ $1 == x1 ]] && echo 1 || echo 0.1)"
  fi
}
for limit in {1..12}; do
  printf 'answer_limit = %d\n' "$limit" >"$work/limit$limit.profile"
  for t in "${!table_tests[@]}"; do
    # shellcheck disable=SC2046
    (
      "$cli" --virtual-board="$work/limit$limit.profile" --trace "$work/limit$limit-$t.txt" \
        $(case_args "${table_tests[$t]}") </dev/null >"$work/limit$limit-$t.out" 2>&1
      echo $? >"$work/limit$limit-$t.rc"
    ) &
  done
done
wait
lost_line="error: link lost"
lost_message="message: Связь с программатором потеряна."
for limit in {1..12}; do
  for t in "${!table_tests[@]}"; do
    test=${table_tests[$t]}
    out=$(cat "$work/limit$limit-$t.out")
    rc=$(cat "$work/limit$limit-$t.rc")
    lost=$(grep -cx "$lost_line" <<<"$out")
    messages=$(grep -cx "$lost_message" <<<"$out")
    polls=$(grep -c '^x1: ' <<<"$out")
    last=$(tail -n 1 "$work/limit$limit-$t.txt")
    answered=$((limit > 6 ? limit - 6 : 0))  # the polls the board still answers
    if ((limit == 1)); then
      want_lost=0 # no notice: "Не могу установить связь", as before the handshake ended
    elif ((limit < 4)); then
      want_lost=1 # identified, but 07 or 05 never answered
    elif [[ $test == x1 ]] && ((limit < 8)); then
      want_lost=1 # a second poll comes within the second
    elif [[ $test == x1 ]]; then
      want_lost=$((polls < answered + 1 && rc == 0 ? 0 : 1))
    else
      want_lost=0 # the other tests send, they never wait for an answer
    fi
    want_rc=$((limit == 1 || want_lost == 1 ? 1 : 0))
    ok=0
    [[ $rc == "$want_rc" && $lost == "$want_lost" && $messages == "$want_lost" ]] || ok=1
    # The board is left idle (the idle command last) wherever the test ran or the link was lost.
    if [[ $want_lost == 1 || ($test != identify && $want_rc == 0) ]] && ! [[ $last =~ ^">"( .*)?" 04"$|^"> 04"$ ]]; then
      ok=1
    fi
    # X1 shows the levels the board answered, never one from a dead link.
    if [[ $test == x1 ]] && ((limit >= 4)); then
      grep -q '^x1: Низкий$' <<<"$out" && ok=1
      ((want_lost == 1 && polls != answered)) && ok=1
      ((want_lost == 0 && polls > answered)) && ok=1
    fi
    pass_or_fail $ok "answer_limit $limit: $(case_args "$test")" \
      "exit $rc (wanted $want_rc), lost $lost (wanted $want_lost), last transfer '$last'
$out"
  done
done

# A signal during a run stops the test (the idle command leaves last),
# disconnects and exits 128 + the signal's number. Job control gives the
# background run SIGINT as a terminal would.
set -m
for signal in INT TERM HUP; do
  rm -f "$work/signal.txt"
  "$cli" --virtual-board --trace "$work/signal.txt" run vpp 12 --seconds 60 </dev/null \
    >"$work/signal.out" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    [[ -s "$work/signal.txt" ]] && grep -q '^> 04 16' "$work/signal.txt" && break
    sleep 0.05
  done
  kill -s "$signal" "$pid"
  wait "$pid" 2>/dev/null
  rc=$?
  case $signal in INT) want=130 ;; TERM) want=143 ;; HUP) want=129 ;; esac
  ok=0
  [[ $rc == "$want" && $(tail -n 1 "$work/signal.txt") == "> 04" ]] || ok=1
  grep -q '^> 04 16 ' "$work/signal.txt" || ok=1
  pass_or_fail $ok "SIG$signal during run vpp 12" "exit $rc (wanted $want)
$(cat "$work/signal.txt")
$(cat "$work/signal.out")"
done
set +m

echo "cli: $passed passed, $failed failed"
[[ $failed == 0 ]]
