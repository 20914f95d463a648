#!/usr/bin/env bash
# bash completion of tolva-duzere-cli, with the words split as bash splits
# them (COMP_WORDBREAKS keeps "=" a word of its own).
# Its commands and options are those the program's --help names.
#   completion_test.sh COMPLETION-TEMPLATE PROFILE-FOLDER PATH-TO-tolva-duzere-cli
set -uo pipefail
if [[ ! -f /usr/share/bash-completion/bash_completion ]]; then
  echo "bash-completion is not installed" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s|@TOLVA_PROFILES_FULL_DIR@|$2|" "$1" >"$work/tolva-duzere-cli"
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1091
source "$work/tolva-duzere-cli"
cd "$work" || exit 1
# The completion asks the program for its meter drivers, as installed on the PATH.
PATH="$(cd "$(dirname "$3")" && pwd):$PATH"
passed=0
failed=0

completed() {  # the completion's replies for WORDS, one per line
  local -a words
  read -ra words <<<"$1"
  [[ $1 == *" " ]] && words+=("")
  COMP_WORDS=(tolva-duzere-cli "${words[@]}")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="tolva-duzere-cli ${1// = /=}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  # (compopt speaks up outside a real completion; what it says is not the replies)
  _tolva_duzere_cli tolva-duzere-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" \
    2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}"
}

# expect "WORD WORD ... CURRENT" "WANTED REPLIES"
expect() {
  local got
  got=$(completed "$1" | sort | tr '\n' ' ')
  if [[ ${got% } == "$2" ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED [%s]: got [%s], wanted [%s]\n' "$1" "${got% }" "$2"
  fi
}

expect " " "check doctor identify meter probe run scan"
expect "--virtual-board r" "run"
expect "--trace t.txt run " "pin vcc vpp x1 xvcc xvpp"
expect "run --virtual-board pin " "D0 D1 D2/X2 D3 D4 D5 D6 D7 MISO MOSI/RXD OSC SCK TXD"
expect "run pin D2/X2 " "high low pulse"
expect "run xvpp 12 " "off on"
expect "run vcc 5 " ""
expect "identify " "LPT1 LPT2 LPT3 USB"
expect "run x1 --port " "LPT1 LPT2 LPT3 USB"
expect "run x1 --s" "--seconds"
expect "scan --s" ""
expect "probe " "LPT1 LPT2 LPT3 USB"
expect "probe USB --s" "--seconds"
expect "check --tests vcc,x" "vcc,x1 vcc,xvcc vcc,xvpp"
expect "check --tests vcc --c" "--compare"
expect "check --note x " "LPT1 LPT2 LPT3 USB"
expect "check --tests vcc,wir" "vcc,wiring"
expect "meter scpi-d" "scpi-dmm"
expect "meter virtual --s" "--seconds"
expect "--virtual-board = healthy-" "healthy-d2xx healthy-lpt healthy-winusb"

# The completion and --help name the same commands and options: every word
# the completion offers is in the help, and every one the help names is offered.
help=$("$3" --help)
help_commands=$(sed -n '/^Commands:/,/^$/p' <<<"$help" | grep -oE '^  [a-z]+' | tr -d ' ' | sort -u)
offered_commands=$(completed " " | sort -u)
help_options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
offered_options=$(for command in "" scan identify run check doctor probe; do completed "$command -"; done |
  sed 's/=$//' | sort -u)
if [[ $help_commands == "$offered_commands" && $help_options == "$offered_options" ]]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  printf 'FAILED the completion and --help differ\n%s\n' \
    "$(diff <(printf '%s\n' "$help_commands" "$help_options") \
      <(printf '%s\n' "$offered_commands" "$offered_options"))"
fi

echo "completion: $passed passed, $failed failed"
[[ $failed == 0 ]]
