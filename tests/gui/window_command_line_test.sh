#!/usr/bin/env bash
# The window's command line as a shell or a script meets it: --help and
# --version answer without a display, and a refused option is one line on
# standard error with exit status 2, never a message box waiting for a click.
#   window_command_line_test.sh PATH-TO-tolva-duzere
set -uo pipefail
window=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# run_window [VAR=VALUE...] -- ARGS...: no display unless the caller names one;
# the time limit turns a box that waits for a click into a failure.
run_window() {
  local environment=()
  while [[ $1 != -- ]]; do
    environment+=("$1")
    shift
  done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
    "${environment[@]}" timeout 20 "$window" "$@" >"$work/stdout" 2>"$work/stderr"
}

# matches FILE PATTERN: an empty pattern wants an empty file.
matches() {
  if [[ -z $2 ]]; then [[ ! -s $1 ]]; else grep -Eiq -- "$2" "$1"; fi
}

# check NAME STATUS STDOUT-PATTERN STDERR-LINES STDERR-PATTERN -- [VAR=VALUE...] -- ARGS...
check() {
  local name=$1 status=$2 out_pattern=$3 err_lines=$4 err_pattern=$5
  shift 6
  run_window "$@"
  local rc=$?
  if [[ $rc == "$status" ]] && matches "$work/stdout" "$out_pattern" &&
    [[ $(wc -l <"$work/stderr") == "$err_lines" ]] && matches "$work/stderr" "$err_pattern"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED %s: exit %s (wanted %s)\n--- stdout:\n%s\n--- stderr:\n%s\n' "$name" "$rc" \
      "$status" "$(cat "$work/stdout")" "$(cat "$work/stderr")"
  fi
}

check "help without a display" 0 "^Usage: tolva-duzere \[options\]" 0 "" -- -- --help
check "help, short" 0 "--virtual-board\[=PROFILE\]" 0 "" -- -- -h
check "version without a display" 0 "^tolva-duzere [0-9]" 0 "" -- -- --version
check "the toolkit's options and the window's, anywhere" 0 "^tolva-duzere [0-9]" 0 "" -- -- \
  -platform offscreen --virtual-board=healthy-d2xx -style Fusion --trace "$work/t.txt" \
  --version -reverse

# Refused options: one line on stderr, nothing on stdout, exit 2.
refused=(
  "unknown option|--frobnicate"
  "unknown option|--virtual-board -x"
  "unexpected argument extra|extra"
  "--trace needs a file name|--trace="
  "missing value|--trace"
  "--virtual-board= needs a profile file name|--virtual-board="
)
for case in "${refused[@]}"; do
  pattern=${case%%|*}
  # shellcheck disable=SC2206
  args=(${case#*|})
  check "refused: ${args[*]}" 2 "" 1 "^tolva-duzere: .*($pattern)" -- -- "${args[@]}"
done
check "refused even with a display, without a box" 2 "" 1 \
  "^tolva-duzere: cannot read the board profile no-such-board$" -- QT_QPA_PLATFORM=offscreen -- \
  --virtual-board=no-such-board
check "no display" 1 "" 1 "^tolva-duzere: no graphical display" -- --

# A signal ends the window program as the stop would, through its own
# handler: the board is left idle and the status is the signal's. With job
# control the program gets SIGINT as from a terminal.
set -m
for signal in INT TERM HUP; do
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen \
    "$window" --virtual-board --trace "$work/signal-trace" >"$work/stdout" 2>"$work/stderr" &
  pid=$!
  # Up once the scan has listed the board and the window waits for the user.
  for _ in $(seq 100); do
    [[ -e $work/signal-trace ]] && break
    sleep 0.1
  done
  sleep 1
  kill -s "$signal" "$pid"
  wait "$pid"
  rc=$?
  case $signal in INT) want=130 ;; TERM) want=143 ;; HUP) want=129 ;; esac
  if [[ $rc == "$want" ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED SIG%s to the window program: exit %s (wanted %s)\n%s\n' "$signal" "$rc" \
      "$want" "$(cat "$work/stderr")"
  fi
done

echo "window command line: $passed passed, $failed failed"
[[ $failed == 0 ]]
