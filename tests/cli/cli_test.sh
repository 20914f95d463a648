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

expect_error "a voltage the spin edit refuses" "2.715 is not a voltage" -- \
  --virtual-board --trace "$work/refused.txt" run vcc 2.715
if [[ -e "$work/refused.txt" ]]; then
  failed=$((failed + 1))
  echo "FAILED: a refused run opened the trace"
fi
expect_error "an unknown signal" "unknown signal SDA" -- --virtual-board run pin SDA high
expect_error "a missing switch" "run xvpp takes 2 argument" -- --virtual-board run xvpp 6
expect_error "a bad time" "--seconds takes a number" -- --virtual-board run x1 --seconds soon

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

expect_error "unknown command" "unknown command frobnicate" -- frobnicate
expect_error "unknown option" "unknown option --frob" -- --frob scan
expect_error "no command" "no command" --
expect_error "missing profile" "cannot read the board profile" -- --virtual-board="$work/none" scan
printf 'signature = TVX\nx1 = maybe\n' >"$work/bad.profile"
expect_error "bad profile line" "line 2: bad value 'maybe' for x1" -- \
  --virtual-board="$work/bad.profile" identify
expect_error "too many arguments" "at most one port" -- --virtual-board identify USB LPT1

echo "cli: $passed passed, $failed failed"
[[ $failed == 0 ]]
