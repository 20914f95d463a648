#!/usr/bin/env bash
# The exit matrix of tolva-duzere-cli: every command path that powers the
# board, ended every way that applies to it, against the virtual board with
# its trace. Whatever the way out, the last bytes sent to a board that may
# still listen are the idle command 04, the exit status is the one of that
# way, the loss of a board is reported, and check saves its report saying
# how the walk ended.
#   exit_matrix_test.sh PATH-TO-tolva-duzere-cli
set -uo pipefail
cli=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The paths: name | the words after the program | X1 reads in the run (each
# one an answer the board can fail to give, after the four of the handshake).
paths=(
  "run-vcc|run vcc 4.5|0"
  "run-vpp|run vpp 13|0"
  "run-xvcc|run xvcc 5 on|0"
  "run-xvpp|run xvpp 13 on|0"
  "run-pin|run pin TXD pulse|0"
  "run-x1|run x1|2"
  "check-vcc|check --tests vcc|0"
  "check-vpp|check --tests vpp|0"
  "check-xvcc|check --tests xvcc|0"
  "check-xvpp|check --tests xvpp|0"
  "check-pin|check --tests pin|0"
  "check-x1|check --tests x1|2"
  "check-wiring|check --tests wiring|24"
  "check-meter|check --tests vcc --meter virtual|0"
  "probe|probe|24"
)

# The ways out: name | which commands it applies to | status of run (and of
# probe, which holds the board as run does) | status of check | how a saved
# report ends. "refused-report": a report folder
# that does not exist, refused before the board is opened;
# "unsaved-report": the report cannot be written at the end of the walk. "lost-N": the board stops answering
# after N answers: the handshake reads four, so lost-1 to lost-3 lose one of
# its answers and lost-4 and lost-5 the first and second X1 reads; lost-20 is
# a read in the middle of the probe's second sweep (of the probe and of the
# wiring check).
ways=(
  "end|run probe check|0|1|completed"
  "input-end|run probe check|0|1|input_ended"
  "q|check|-|1|stopped"
  "SIGINT|run probe check|130|130|interrupted"
  "SIGTERM|run probe check|143|143|interrupted"
  "SIGHUP|run probe check|129|129|interrupted"
  "closed-output|run probe check|141|141|interrupted"
  "lost-1|run probe check|1|1|-"
  "lost-2|run probe check|1|1|-"
  "lost-3|run probe check|1|1|-"
  "lost-4|run probe check|1|1|link_lost"
  "lost-5|run probe check|1|1|link_lost"
  "lost-20|probe check|1|1|link_lost"
  "refused-report|check|-|2|-"
  "unsaved-report|check|-|1|-"
)

# To-board lines past the handshake's four: the run set the board.
powered() {
  local lines
  lines=$(grep -c '^>' "$1/trace" 2>/dev/null)
  ((${lines:-0} > 4))
}

wait_powered() {
  for _ in $(seq 200); do
    powered "$1" && return 0
    sleep 0.05
  done
  return 1
}

# What the user types: a step skipped at each prompt, Enter for X1.
answers() { for _ in $(seq 60); do printf 's\n'; done; }

# Runs one row in its own folder; writes "ok" or what went wrong to $dir/verdict.
row() {
  local dir=$1 kind=$2 words=$3 way=$4
  local -a args=(--trace "$dir/trace" $words)
  local report=$dir/report
  [[ $way == refused-report ]] && report=$dir/missing/report
  [[ $kind == check ]] && args+=(--report "$report")
  local board=--virtual-board
  if [[ $way == lost-* ]]; then
    printf 'answer_limit = %s\n' "${way#lost-}" >"$dir/board.profile"
    board=--virtual-board="$dir/board.profile"
  fi
  case $way in
    end)
      if [[ $kind != check ]]; then
        "$cli" $board "${args[@]}" --seconds 0.5 </dev/null >"$dir/out" 2>"$dir/err"
      else
        answers | "$cli" $board "${args[@]}" >"$dir/out" 2>"$dir/err"
      fi
      ;;
    input-end)
      if [[ $kind != check ]]; then
        sleep 0.5 | "$cli" $board "${args[@]}" >"$dir/out" 2>"$dir/err"
      else
        printf 's\n' | "$cli" $board "${args[@]}" >"$dir/out" 2>"$dir/err"
      fi
      ;;
    q) printf 's\nq\n' | "$cli" $board "${args[@]}" >"$dir/out" 2>"$dir/err" ;;
    SIG*)
      # With job control the background run gets SIGINT as from a terminal
      # (without, bash starts it with SIGINT ignored).
      set -m
      mkfifo "$dir/in"
      "$cli" $board "${args[@]}" <"$dir/in" >"$dir/out" 2>"$dir/err" &
      local pid=$!
      exec {hold}>"$dir/in"  # the input stays open: only the signal ends the run
      wait_powered "$dir"
      kill -"${way#SIG}" "$pid"
      wait "$pid"
      echo $? >"$dir/rc"
      exec {hold}>&-
      ;;
    closed-output)
      # The reader goes once the board is set, without reading a line.
      mkfifo "$dir/in"
      exec {hold}<>"$dir/in"
      "$cli" $board "${args[@]}" <"$dir/in" 2>"$dir/err" | wait_powered "$dir"
      echo "${PIPESTATUS[0]}" >"$dir/rc"
      exec {hold}>&-
      ;;
    refused-report) answers | "$cli" $board "${args[@]}" >"$dir/out" 2>"$dir/err" ;;
    unsaved-report)
      # Every name the JSON file could be written under beside the report is taken.
      local part
      for part in report.json.part report.json.part{1..9}; do mkdir "$dir/$part"; done
      answers | "$cli" $board "${args[@]}" >"$dir/out" 2>"$dir/err"
      ;;
    lost-*)
      if [[ $kind != check ]]; then
        "$cli" $board "${args[@]}" --seconds 1 </dev/null >"$dir/out" 2>"$dir/err"
      else
        answers | sed 's/^s$//' | "$cli" $board "${args[@]}" >"$dir/out" 2>"$dir/err"
      fi
      ;;
  esac
  local status=$?  # of the branch's last command
  [[ -f $dir/rc ]] || echo "$status" >"$dir/rc"
}

# Judges one row: STATUS and END are the way's for this kind of command.
judge() {
  local dir=$1 kind=$2 way=$3 status=$4 end=$5
  local problems=() last
  [[ $(cat "$dir/rc") == "$status" ]] || problems+=("exit $(cat "$dir/rc"), wanted $status")
  if [[ $way == refused-report ]]; then
    ! grep -q '^>' "$dir/trace" 2>/dev/null || problems+=("the board was opened")
    grep -q 'cannot save the report' "$dir/err" || problems+=("no reason on standard error")
  elif powered "$dir"; then
    last=$(grep '^>' "$dir/trace" | tail -n 1)
    [[ $last == *" 04" || $last == "> 04" ]] || problems+=("last to the board: $last")
  elif [[ $way != lost-[123] ]]; then
    problems+=("the board was never set: the row proves nothing")
  fi
  if [[ $way == lost-* ]] && powered "$dir"; then
    grep -q '^error: link lost$' "$dir/out" || problems+=("no 'error: link lost'")
    grep -q '^message: Связь с программатором потеряна.$' "$dir/out" ||
      problems+=("no message of the lost link")
  fi
  if [[ $way == unsaved-report ]]; then
    grep -q 'the report was not saved' "$dir/err" || problems+=("no word of the unsaved report")
  fi
  if [[ $way == closed-output ]]; then
    grep -q 'the output was closed' "$dir/err" || problems+=("no line on standard error")
  fi
  if [[ $kind == check && $end != - ]]; then
    # Every row leaves a step skipped or not reached: never a verdict of pass.
    local got
    got=$(python3 -c 'import json, sys
s = json.load(open(sys.argv[1]))["summary"]
print(s["end"], s["verdict"])' "$dir/report.json" 2>/dev/null)
    [[ $got == "$end incomplete" ]] ||
      problems+=("report says '${got:-no report}', wanted $end incomplete")
  fi
  if ((${#problems[@]} == 0)); then
    echo ok >"$dir/verdict"
  else
    printf '%s\n' "${problems[@]}" >"$dir/verdict"
  fi
}

rows=()
for path in "${paths[@]}"; do
  IFS='|' read -r name words reads <<<"$path"
  kind=${words%% *}
  for entry in "${ways[@]}"; do
    IFS='|' read -r way kinds runStatus checkStatus end <<<"$entry"
    [[ " $kinds " == *" $kind "* ]] || continue
    # An answer the path never asks for cannot be lost.
    if [[ $way == lost-* ]] && ((${way#lost-} > 3 + reads)); then continue; fi
    [[ $kind == check ]] && status=$checkStatus || status=$runStatus
    dir="$work/$name.$way"
    mkdir -p "$dir"
    rows+=("$dir|$kind|$way|$status|$end")
    # The rows mostly wait (for the board's ten-second time-out, for a
    # signal): sixteen at a time.
    while (($(jobs -rp | wc -l) >= 16)); do wait -n; done
    (cd "$dir" && row "$dir" "$kind" "$words" "$way") &
  done
done
wait

failed=0
for entry in "${rows[@]}"; do
  IFS='|' read -r dir kind way status end <<<"$entry"
  judge "$dir" "$kind" "$way" "$status" "$end"
  if [[ $(cat "$dir/verdict") != ok ]]; then
    failed=$((failed + 1))
    printf 'FAILED %s:\n%s\n--- stdout:\n%s\n--- stderr:\n%s\n--- trace (end):\n%s\n' \
      "$(basename "$dir")" "$(cat "$dir/verdict")" "$(tail -n 5 "$dir/out" 2>/dev/null)" \
      "$(tail -n 3 "$dir/err" 2>/dev/null)" "$(tail -n 3 "$dir/trace" 2>/dev/null)"
  fi
done
echo "exit matrix: ${#rows[@]} rows, $failed failed"
((failed == 0))
