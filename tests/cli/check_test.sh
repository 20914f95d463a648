#!/usr/bin/env bash
# tolva-duzere-cli check with scripted answers against the virtual board:
# the verdicts, the saved reports (the JSON against its schema) and the
# board returned to idle ("> 04" last in the trace) however the walk ends.
#   check_test.sh PATH-TO-tolva-duzere-cli PATH-TO-SCHEMA
set -uo pipefail
cli=$1
schema=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() {  # check NAME CONDITION-RESULT DETAILS
  if [[ $2 == 0 ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED %s\n%s\n' "$1" "$3"
  fi
}

# walk NAME PROFILE INPUT CHECK-ARGS...: runs check in a folder of its own
# with INPUT as standard input; leaves out.txt, err.txt, rc, trace.txt and
# report.{html,json} there.
walk() {
  local name=$1 profile=$2 input=$3
  shift 3
  local dir="$work/$name"
  mkdir -p "$dir"
  (cd "$dir" && printf '%b' "$input" | "$cli" --virtual-board${profile:+=$profile} \
    --trace trace.txt check --report report "$@" >out.txt 2>err.txt
  echo $? >rc)
}

# json NAME EXPRESSION: the Python expression over the report `r`, printed.
json() {
  python3 -c 'import json, sys; r = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' \
    "$work/$1/report.json" "$2"
}

# The board is idle at the end, the report is valid, the exit status is as wanted.
settled() {
  local name=$1 status=$2 dir="$work/$1"
  check "$name: exit status" "$([[ $(cat "$dir/rc") == "$status" ]]; echo $?)" \
    "exit $(cat "$dir/rc"), wanted $status; stderr: $(cat "$dir/err.txt")"
  check "$name: board idle" "$([[ $(tail -n 1 "$dir/trace.txt") == "> 04" ]]; echo $?)" \
    "$(tail -n 3 "$dir/trace.txt")"
  local verdict
  verdict=$(python3 -c 'import json, sys, jsonschema
jsonschema.validate(json.load(open(sys.argv[1])), json.load(open(sys.argv[2])))' \
    "$dir/report.json" "$schema" 2>&1)
  check "$name: report against its schema" "$?" "$verdict"
  check "$name: HTML report" "$(grep -q '</html>' "$dir/report.html"; echo $?)" ""
}

has() {  # has NAME TEXT: the walk's standard output holds TEXT
  check "$1: shows '$2'" "$(grep -qF -- "$2" "$work/$1/out.txt"; echo $?)" "$(cat "$work/$1/out.txt")"
}

is() {  # is NAME EXPRESSION WANTED
  local got
  got=$(json "$1" "$2")
  check "$1: $2" "$([[ $got == "$3" ]]; echo $?)" "got $got, wanted $3"
}

# Skipping every step of five tests: all offered, nothing judged, not a pass.
all="vcc,vpp,xvcc,xvpp,pin"
walk skip "" "$(printf 's\\n%.0s' {1..48})" --tests "$all"
settled skip 1
is skip "(r['summary']['skipped'], r['summary']['verdict'])" "(48, 'incomplete')"

# Every expected value typed back, every second one with a decimal comma: all pass.
answers=$(json skip "'\\\\n'.join(('%.3f' % s['expected']).replace('.', ',' if s['number'] % 2 else '.') for s in r['steps'])")
walk pass "" "$answers\n" --tests "$all"
settled pass 0
has pass "summary: 48 passed, 0 failed, 0 skipped, 0 not reached; pass"
has pass "value in V (s skip, q stop)> 5,000"
is pass "[s['measured'] for s in r['steps']][:2]" "[5.0, 2.04]"
is pass "r['board']['firmware'], r['board']['port']" "('1.2.3', 'USB')"
check "pass: the walk's settings on the wire" \
  "$([[ $(sed -n '9,11p' "$work/pass/trace.txt" | tr '\n' '|') == "> 04 14 70 91|> 14 3C C9|> 04|" ]]; echo $?)" \
  "$(sed -n '9,12p' "$work/pass/trace.txt")"

# Vpp 13 V reads 11.2 V at its output: that step fails and names the divider.
walk fail "" "5\n0.76\n11.2\n1.97\n" --tests vpp
settled fail 1
has fail "FAIL: 11.20 V, expected 13.00 V ± 0.41 V; check R4, R5"
is fail "[s['outcome'] for s in r['steps']]" "['pass', 'pass', 'fail', 'pass']"
check "fail: the HTML names the parts" \
  "$(grep -q '<tr class="fail">.*<td>R4, R5</td></tr>' "$work/fail/report.html"; echo $?)" ""

# A reading that is not a number is asked again; a comma and a unit are fine.
walk reask "" "abc\n1.2.3\n5,00 V\ns\nq\n" --tests vcc
settled reask 1
check "reask: asked again twice" "$([[ $(grep -c 'not a reading' "$work/reask/out.txt") == 2 ]]; echo $?)" \
  "$(cat "$work/reask/out.txt")"
is reask "[s['outcome'] for s in r['steps']], r['summary']['end']" \
  "(['pass', 'skipped', 'not_reached', 'not_reached'], 'stopped')"

# Stopped in the middle of the XVcc switch test with the switch on.
walk quit "" "5\n2.04\n2.7\n1.1\n5\nq\n" --tests vcc,xvcc
settled quit 1
has quit "stopped: the board is idle"
is quit "r['summary']" "{'steps': 12, 'passed': 5, 'failed': 0, 'skipped': 0, 'not_reached': 7, 'end': 'stopped', 'verdict': 'incomplete'}"

# The input ends after one answer.
walk ended "" "5\n" --tests vcc
settled ended 1
is ended "r['summary']['end'], r['summary']['passed']" "('input_ended', 1)"

# Input X1: the virtual board reads high, so the low step fails.
walk x1 "" "\n\n" --tests x1
settled x1 1
is x1 "[(s['measured'], s['outcome']) for s in r['steps']]" "[('high', 'fail'), ('high', 'pass')]"
has x1 "check X2 pin 9, DD1"

# Ctrl-C while the walk waits for a reading.
mkdir -p "$work/signal"
mkfifo "$work/signal/in"
(cd "$work/signal" && exec "$cli" --virtual-board --trace trace.txt check --tests vpp \
  --report report <in >out.txt 2>err.txt) &
pid=$!
exec 3>"$work/signal/in"
for _ in {1..100}; do
  grep -q '\[1/4\]' "$work/signal/out.txt" 2>/dev/null && break
  sleep 0.1
done
kill -INT "$pid"
wait "$pid"
echo $? >"$work/signal/rc"
exec 3>&-
settled signal 130
is signal "r['summary']['end']" "interrupted"

# The board stops answering (after the four commands of its identification):
# the X1 read waits out its ten seconds, the loss is reported, the report kept.
printf 'answer_limit = 4\n' >"$work/lost.profile"
mkdir -p "$work/lost"
(cd "$work/lost" && printf '\n\n' | "$cli" --virtual-board="$work/lost.profile" check --tests x1 \
  --report report >out.txt 2>err.txt
echo $? >rc)
check "lost: exit 1" "$([[ $(cat "$work/lost/rc") == 1 ]]; echo $?)" "$(cat "$work/lost/rc")"
has lost "error: link lost"
is lost "r['summary']['end'], r['summary']['not_reached']" "('link_lost', 2)"

# The schema refuses a judged step without a measured value.
python3 -c 'import json, sys, jsonschema
r = json.load(open(sys.argv[1])); r["steps"][0]["measured"] = None
jsonschema.validate(r, json.load(open(sys.argv[2])))' "$work/pass/report.json" "$schema" \
  >/dev/null 2>&1
check "schema refuses a pass without a value" "$([[ $? != 0 ]]; echo $?)" ""

# Usage errors stop before anything is opened.
mkdir -p "$work/usage"
(cd "$work/usage" && "$cli" --virtual-board --trace trace.txt check --tests vcc,foo \
  >out.txt 2>err.txt
echo $? >rc)
check "usage: unknown test" "$([[ $(cat "$work/usage/rc") == 2 && ! -e "$work/usage/trace.txt" ]] &&
  grep -q "unknown test 'foo'" "$work/usage/err.txt"; echo $?)" "$(cat "$work/usage/err.txt")"

# A report that cannot be kept is refused before the board is opened: a
# missing folder, a file where the folder should be; a folder named as the
# report gets the default name inside it.
mkdir -p "$work/paths" "$work/paths/into"
touch "$work/paths/plain"
for target in /no/such/dir/b17 plain/b17; do
  (cd "$work/paths" && "$cli" --virtual-board --trace trace.txt check --tests vcc \
    --report "$target" </dev/null >out.txt 2>err.txt
  echo $? >rc)
  check "refused report path $target" "$([[ $(cat "$work/paths/rc") == 2 ]] &&
    grep -q 'cannot save the report' "$work/paths/err.txt" &&
    ! grep -q '^>' "$work/paths/trace.txt" 2>/dev/null; echo $?)" \
    "exit $(cat "$work/paths/rc"): $(cat "$work/paths/err.txt")"
done
(cd "$work/paths" && printf 'q\n' | "$cli" --virtual-board check --tests vcc --report into/ \
  --note "после замены R1" >/dev/null 2>&1)
saved=$(ls "$work/paths/into")
check "a folder as the report" "$([[ $(wc -l <<<"$saved") == 2 && $saved == tolva-check-*.html*tolva-check-*.json ]]; echo $?)" "$saved"
check "the note and the context in the report" "$(python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))
assert r["note"] == "после замены R1", r["note"]
assert r["board"]["transport"] == "usb-winusb" and r["system"] and r["program_build_date"], r' \
  "$(ls "$work/paths/into/"*.json)" 2>&1 >/dev/null; echo $?)" ""

# A disk that fills up while the report is written (no file beyond 1 kB
# may be written): the earlier report of that name stays whole.
cp "$work/pass/report.json" "$work/pass/report.json.before"
(cd "$work/pass" && trap '' XFSZ && ulimit -f 1 && printf 'q\n' |
  "$cli" --virtual-board check --tests vcc --report report >full-out.txt 2>full-err.txt
echo $? >full-rc)
check "full disk: earlier report kept" "$([[ $(cat "$work/pass/full-rc") == 1 ]] &&
  grep -q 'the report was not saved' "$work/pass/full-err.txt" &&
  cmp -s "$work/pass/report.json" "$work/pass/report.json.before" &&
  ! ls "$work/pass/"*.part >/dev/null 2>&1; echo $?)" "$(cat "$work/pass/full-err.txt")"

# --compare against earlier reports of the four Vcc steps (measured 5, 2.04,
# 2.7, 1.1): the step-by-step marks, in the report and on the screen.
# compare NAME EARLIER INPUT TESTS PYTHON-CHECK: the check sees the new report as `r`.
compare() {
  local name=$1 earlier=$2 input=$3 tests=$4 test=$5
  walk "$name" "" "$input" --tests "$tests" --compare "$earlier"
  settled "$name" "$([[ $name == *fail* ]] && echo 1 || cat "$work/$name/rc")"
  check "compare $name" "$(python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))
assert eval(sys.argv[2]), json.dumps(r.get("comparison")) + " " + json.dumps([s.get("earlier") for s in r["steps"]])' \
    "$work/$name/report.json" "$test" 2>&1 >/dev/null; echo $?)" "$(cat "$work/$name/err.txt")"
}
walk good "" "5\n2.04\n2.7\n1.1\n" --tests vcc
changes="[s['earlier']['change'] for s in r['steps']]"
compare same "$work/good/report.json" "5.02\n2.05\n2.69\n1.1\n" vcc \
  "$changes == ['same'] * 4 and r['comparison']['differences'] == []"
compare drifted "$work/good/report.json" "5\n2.08\n2.7\n1.1\n" vcc \
  "$changes == ['same', 'moved', 'same', 'same'] and r['steps'][1]['earlier']['difference'] == 0.04"
compare verdict-fail "$work/good/report.json" "5\n2.3\n2.7\n1.1\n" vcc \
  "$changes == ['same', 'verdict_changed', 'same', 'same'] and r['comparison']['verdict_changed'] == 1"
has verdict-fail "[2] TP4, Vcc 5.00 V: 2.04 V (pass) then, 2.30 V (fail) now, +0.26 V: verdict changed"
compare more-now "$work/good/report.json" "5\n2.04\n2.7\n1.1\nq\n" vcc,vpp \
  "[s['earlier'] for s in r['steps'][4:]] == [None] * 4 and r['comparison']['only_earlier'] == []"
compare fewer-now "$work/pass/report.json" "5\n2.04\n2.7\n1.1\n" vcc \
  "len(r['comparison']['only_earlier']) == 44"
has fewer-now "comparison: 0 moved, 0 verdict changed, 44 only earlier, 0 only now"
python3 -c 'import json, sys
r = json.load(open(sys.argv[1])); r["board"]["hardware_id"] = 2; r["board"]["model"] = "Other"
json.dump(r, open(sys.argv[2], "w"))' "$work/good/report.json" "$work/other.json"
compare another-board "$work/other.json" "5\n2.04\n2.7\n1.1\n" vcc \
  "r['comparison']['differences'][0].startswith('another kind of board: Other then')"
has another-board "differs: another kind of board: Other then"
# Files that are no earlier report are refused before the board is opened.
head -c 300 "$work/good/report.json" >"$work/truncated.json"
printf '{"name": "x"}' >"$work/other-document.json"
for earlier in truncated.json other-document.json missing.json; do
  (cd "$work" && "$cli" --virtual-board --trace "$earlier.trace" check --compare "$earlier" \
    </dev/null >/dev/null 2>"$earlier.err"
  echo $? >"$earlier.rc")
  check "compare refuses $earlier" "$([[ $(cat "$work/$earlier.rc") == 2 ]] &&
    grep -q "cannot compare with $earlier: " "$work/$earlier.err" &&
    ! grep -q '^>' "$work/$earlier.trace" 2>/dev/null; echo $?)" "$(cat "$work/$earlier.err")"
done

# Reports are the same in every locale: under a decimal comma too they
# validate against the schema.
for locale in C.UTF-8 de_DE.UTF-8 ru_RU.UTF-8; do
  name="locale-${locale%%.*}"
  LC_ALL=$locale walk "$name" "" "5\n2,04\nq\n" --tests vcc --compare "$work/good/report.json"
  settled "$name" 1
done

# --json after a command: every line on standard output is one JSON object.
# lines NAME PYTHON-CHECK -- CLI-ARGS...: the check sees the objects as `o`.
lines() {
  local name=$1 test=$2
  shift 3
  local out
  out=$(cd "$work" && printf '5\n2.04\nq\n' | "$cli" "$@" 2>/dev/null)
  local verdict
  verdict=$(python3 -c 'import json, sys
o = [json.loads(line) for line in sys.stdin.read().splitlines()]
assert all(isinstance(x, dict) for x in o), o
assert eval(sys.argv[1]), o' "$test" <<<"$out" 2>&1)
  check "json: $name" "$?" "$verdict"
}
printf 'signature = TVY\n' >"$work/tvy.profile"
lines scan "o[0]['port'] == 'USB' and o[0]['value'].startswith(chr(92) * 2 + '?' + chr(92) + 'usb#')" -- \
  --virtual-board scan --json
lines identify "o == [{'result': 'identified', 'code': 4, 'status': 'подключен', 'port': 'USB', 'model': 'Norvalis-Tolva версия 1.2.3, зарузчик 2.1'}]" -- \
  --virtual-board identify --json
lines "a foreign board" "[x.get('result') for x in o] == [None, 'foreign_signature'] and o[1]['code'] == 1 and 'TVY' in o[0]['message']" -- \
  --virtual-board="$work/tvy.profile" identify --json
lines run "o[1:] == [{'feedback': '1.84'}, {'feedback': '4.50/1.84'}]" -- \
  --virtual-board run xvcc 4.5 on --seconds 0 --json
lines check "[x.get('outcome') for x in o[1:3]] == ['pass', 'pass'] and o[3]['end'] == 'stopped' and o[3]['not_reached'] == 2" -- \
  --virtual-board check --tests vcc --report json-check --json

# The wiring check with a hand that walks the wire over every point of a
# board with a swap, a bridge and a signal shorted to ground: each point
# judged by itself, the steps as JSON lines, the report's own section. The
# input stays open: its end would stop the walk.
# held NAME PROFILE INPUT CHECK-ARGS...: as walk, with the input held open
# until the walk ends.
held() {
  local name=$1 profile=$2 input=$3
  shift 3
  local dir="$work/$name"
  mkdir -p "$dir"
  mkfifo "$dir/in"
  (cd "$dir" && "$cli" --virtual-board${profile:+=$profile} --trace trace.txt check --report report \
    "$@" <in >out.txt 2>err.txt; echo $? >rc) &
  local pid=$!
  exec {hold}>"$dir/in"
  printf '%b' "$input" >&"$hold"
  wait "$pid"
  exec {hold}>&-
}
profiles=$(dirname "$schema")/../sim/profiles
held wiring "$profiles/wiring-walk.profile" "" --tests wiring --json
settled wiring 1
is wiring "r['summary']['wiring_points'], r['summary']['passed'], r['summary']['failed']" "(32, 24, 8)"
is wiring "[w['point'] for w in r['wiring'] if w['outcome'] == 'fail']" \
  "['X2:6', 'X2:7', 'X2:17', 'X2:18', 'X2:16', 'CPU:4', 'CPU:5', 'CPU:24']"
is wiring "r['wiring'][2]['words']" "X2 pin 6: found SCK, expected MISO — swapped with X2 pin 7?"
is wiring "r['wiring'][5]['found']['kind'], r['wiring'][5]['found']['signals']" "('pair', ['D0', 'D1'])"
check "wiring: one JSON line a point" \
  "$([[ $(grep -c '"point":' "$work/wiring/out.txt") == 32 ]]; echo $?)" "$(head -c 600 "$work/wiring/out.txt")"
check "wiring: the HTML section" \
  "$(grep -q '<tr class="fail">.*X2 pin 16.*shorted to ground' "$work/wiring/report.html"; echo $?)" ""

# Nothing under the wire is judged only on Enter (an open contact reads as a
# hand still looking for the point); then q stops.
printf 'wiring_open = X2:2\nx1_wire = X2:2\n' >"$work/open.profile"
held open "$work/open.profile" "\nq\n" --tests wiring
settled open 1
is open "[w['outcome'] for w in r['wiring']][:3], r['summary']['end']" \
  "(['fail', 'not_reached', 'not_reached'], 'stopped')"
has open "FAIL: X2 pin 2: the signal TXD does not arrive"

# Hands-free with the test bed's meter, read through libsigrok: every
# voltage judged from the meter once it settled, and the report says so.
held meter "" "" --tests vcc,xvcc --meter virtual:noise=0.004
settled meter 0
is meter "sorted(set(s['source'] for s in r['steps'])), r['summary']['passed']" "(['meter'], 12)"
is meter "r['meter']" "test-bed meter (Agilent Technologies 34405A)"
check "meter: the HTML marks the readings" \
  "$(grep -q 'read from the meter by the program' "$work/meter/report.html"; echo $?)" ""
# The whole check hands-free: every voltage read from the test bed's meter;
# a hand applies X1's two levels (ground, then 5 V) and presses Enter when
# asked. The board hears exactly what it hears when every value is typed.
printf 'x1_wire = gnd, vcc @ 1\n' >"$work/x1-hand.profile"
walk typed-all "$work/x1-hand.profile" "$answers\n\n\n"
settled typed-all 0
mkdir -p "$work/hands-free"
mkfifo "$work/hands-free/in"
(cd "$work/hands-free" && "$cli" --virtual-board="$work/x1-hand.profile" --trace trace.txt \
  check --report report --meter virtual <in >out.txt 2>err.txt; echo $? >rc) &
hands=$!
exec {hold}>"$work/hands-free/in"
for level in 1 2; do
  for _ in {1..900}; do
    (($(grep -c 'Enter when applied' "$work/hands-free/out.txt") >= level)) && break
    sleep 0.2
  done
  printf '\n' >&"$hold"
done
wait "$hands"
exec {hold}>&-
settled hands-free 0
is hands-free "r['summary']['passed'], [s.get('source') for s in r['steps']].count('meter')" "(50, 48)"
check "hands-free: the same bytes as typed" \
  "$(diff <(grep '^>' "$work/typed-all/trace.txt") <(grep '^>' "$work/hands-free/trace.txt") >/dev/null; echo $?)" \
  "$(diff <(grep '^>' "$work/typed-all/trace.txt") <(grep '^>' "$work/hands-free/trace.txt") | head -5)"
# The test bed's meter reads the virtual board itself: on a board with X2
# pins 6 and 7 swapped, D0 and D1 bridged and D3 shorted to ground, exactly
# the outputs those faults spoil read wrong.
held meter-wiring "$profiles/wiring-walk.profile" "" --tests pin --meter virtual
settled meter-wiring 1
is meter-wiring "[s['point'] for s in r['steps'] if s['outcome'] == 'fail']" \
  "['X2:6', 'X2:7', 'X2:18', 'X2:16']"
# The probe on the wrong point: a steady value outside the tolerance is
# judged FAIL after its wait, from the meter.
held wrong-point "" "" --tests vcc --meter virtual:offset=-0.5
settled wrong-point 1
is wrong-point "[(s['outcome'], s['source']) for s in r['steps']][:2]" "[('fail', 'meter'), ('fail', 'meter')]"
# A meter that falls silent mid-walk: the walk stops, the board idle, the
# report saved as incomplete where it stopped.
held silent "" "" --tests vcc,xvcc --meter virtual:silent=200
settled silent 1
is silent "r['summary']['end'], r['summary']['verdict']" "('meter_lost', 'incomplete')"
has silent "stopped: the meter stopped sending readings; the board is idle"
# A meter set to current is never read: the user is told what to set.
# (q comes once the meter has been read a while.)
mkdir -p "$work/current"
(cd "$work/current" && (sleep 1.5; printf 'q\n') | "$cli" --virtual-board --trace trace.txt check \
  --report report --tests vcc --meter virtual:mode=CURR >out.txt 2>err.txt
echo $? >rc)
settled current 1
has current "The meter measures current: switch it to DC voltage (V DC)"
is current "r['steps'][0]['outcome'], r['summary']['end']" "('not_reached', 'stopped')"
# Readings from before a step is shown are not the step's: here the probe
# rests on 5 V while a slow board connects, then the step's point reads 10 V.
printf 'answer_delay_ms = 400\n' >"$work/slow.profile"
mkdir -p "$work/stale"
(cd "$work/stale" && (sleep 7; printf 'q\n') | "$cli" --virtual-board="$work/slow.profile" \
  --trace trace.txt check --report report --tests vcc --meter virtual:offset=5 >out.txt 2>err.txt
echo $? >rc)
settled stale 1
is stale "r['steps'][0]['outcome'], round(r['steps'][0]['measured'])" "('fail', 10)"
# A meter that cannot be read is refused before the board is opened.
mkdir -p "$work/no-meter"
(cd "$work/no-meter" && "$cli" --virtual-board --trace trace.txt check --meter scpi-dmm:conn=tcp-raw/127.0.0.1/1 \
  </dev/null >out.txt 2>err.txt
echo $? >rc)
check "no meter: refused first" "$([[ $(cat "$work/no-meter/rc") == 2 ]] &&
  grep -q 'cannot read the meter: no meter answered as scpi-dmm' "$work/no-meter/err.txt" &&
  ! grep -q '^>' "$work/no-meter/trace.txt" 2>/dev/null; echo $?)" "$(cat "$work/no-meter/err.txt")"

echo "cli check: $passed passed, $failed failed"
[[ $failed == 0 ]]
