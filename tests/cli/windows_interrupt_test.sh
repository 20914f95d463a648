#!/usr/bin/env bash
# Ctrl-C during a run of the Windows command line, under Wine: Wine turns
# SIGINT into the console's Ctrl-C event, so the program's console handler
# runs as it would on Windows. The test is stopped (the idle command leaves
# last), the board disconnected, and the program exits with 130. A guided
# check stopped so saves its report before the handler lets the program end.
#
#   windows_interrupt_test.sh <emulator...> <tolva-duzere-cli.exe>
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trace=$work/interrupt.txt
# The trace file as the Windows program names it: Wine shows / as drive Z:.
windows_trace="Z:${trace//\//\\}"

# powered TRACE PATTERN PID: waits until TRACE has a line starting PATTERN
# (Wine starts in a few seconds), or the program PID has ended.
powered() {
  for _ in $(seq 600); do
    grep -q "^$2" "$1" 2>/dev/null && return
    kill -0 "$3" 2>/dev/null || return
    sleep 0.1
  done
}

# interrupt PID OUTPUT: Ctrl-C to the program, which must end within 15 s;
# its exit status in $rc.
interrupt() {
  kill -INT "$1"
  for _ in $(seq 150); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    kill -KILL "$1"
    echo "FAIL: still running 15 s after Ctrl-C" >&2
    cat "$2" >&2
    exit 1
  fi
  wait "$1"
  rc=$?
}

"$@" --virtual-board --trace "$windows_trace" run vpp 12 --seconds 60 </dev/null \
  >"$work/out.txt" 2>&1 &
pid=$!
# The supply is on once its command has left.
powered "$trace" '> 04 16' "$pid"
interrupt "$pid" "$work/out.txt"
last=$(tail -n 1 "$trace" 2>/dev/null | tr -d '\r')
if [[ $rc != 130 || $last != "> 04" ]] || ! grep -q '^> 04 16 ' "$trace"; then
  echo "FAIL: exit $rc (wanted 130), last transfer '$last' (wanted '> 04')" >&2
  cat "$trace" "$work/out.txt" >&2
  exit 1
fi
echo "ok: Ctrl-C during run vpp 12 left the board idle and exited 130"

# check, waiting for the first reading with Vcc on: its input stays open.
mkfifo "$work/in"
exec {hold}<>"$work/in"
"$@" --virtual-board --trace "$windows_trace.check" check --tests vcc \
  --report "Z:${work//\//\\}\\report" <"$work/in" >"$work/check.txt" 2>&1 &
pid=$!
powered "$trace.check" '> 04 14' "$pid"
interrupt "$pid" "$work/check.txt"
exec {hold}>&-
last=$(tail -n 1 "$trace.check" 2>/dev/null | tr -d '\r')
if [[ $rc != 130 || $last != "> 04" ]] || ! grep -q '"end":"interrupted"' "$work/report.json"; then
  echo "FAIL: check exit $rc (wanted 130), last transfer '$last', report:" >&2
  cat "$work/report.json" "$work/check.txt" >&2
  exit 1
fi
echo "ok: Ctrl-C during check left the board idle, saved the report and exited 130"
