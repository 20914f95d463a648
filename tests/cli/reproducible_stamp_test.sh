#!/usr/bin/env bash
# The build date comes from SOURCE_DATE_EPOCH when it is set: two builds with the
# same value write the same bytes, and the program reads that date back. The steps
# are those the build runs after linking (cmake/build_facts.cmake), on copies of the
# built program.
#   reproducible_stamp_test.sh elf STAMP-TOOL PROGRAM NAME OBJCOPY
#   reproducible_stamp_test.sh pe STAMP-TOOL PROGRAM NAME RUNNER...
# On ELF, a program without the record also shows no version and 01.01.2000.
set -uo pipefail
kind=$1 tool=$2 program=$3 name=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  echo "FAILED: $*"
  failed=1
}

# stamped EPOCH COPY: a copy of the program stamped as a build at EPOCH would be.
stamped() {
  if [[ $kind == elf ]]; then
    SOURCE_DATE_EPOCH=$1 "$tool" record 9.8.7.6 "$work/$2.record" || return 1
    cp "$program" "$work/$2"
    "$objcopy" --update-section .tolva_build="$work/$2.record" "$work/$2"
  else
    cp "$program" "$work/$2.exe"
    SOURCE_DATE_EPOCH=$1 "$tool" pe "$work/$2.exe" 9.8.7.6 "$work/$2.record"
  fi
}

version_of() {
  if [[ $kind == elf ]]; then
    "$work/$1" --version
  else
    "${runner[@]}" "$work/$1.exe" --version | tr -d '\r'
  fi
}

if [[ $kind == elf ]]; then
  objcopy=$1
else
  runner=("$@")
fi

stamped 1522952562 first || fail "stamping the first copy"
stamped 1522952562 second || fail "stamping the second copy"
cmp -s "$work/first.record" "$work/second.record" || fail "two builds wrote different records"
ext=$([[ $kind == pe ]] && echo .exe)
cmp -s "$work/first$ext" "$work/second$ext" || fail "two builds gave different programs"
[[ $(version_of first) == *"build date: 05.04.2018" ]] ||
  fail "the first copy shows $(version_of first)"

stamped 1700000000 later || fail "stamping a later copy"
[[ $(version_of later) == *"build date: 14.11.2023" ]] || fail "a later build's date"

stamped 0 earliest 2>/dev/null || fail "stamping a copy built at 1970"
[[ $(version_of earliest) == *"build date: 01.01.1980" ]] || fail "a date before 1980"

if SOURCE_DATE_EPOCH=yesterday "$tool" record 1.0.0.0 "$work/bad.record" 2>/dev/null; then
  fail "a SOURCE_DATE_EPOCH that is not a number was taken"
fi

if [[ $kind == elf ]]; then
  [[ $(version_of first) == "$name 9.8.7.6"* ]] || fail "the first copy's version"
  cp "$program" "$work/bare"
  "$objcopy" --remove-section .tolva_build "$work/bare"
  [[ $(version_of bare) == "$name (no version text)
build date: 01.01.2000" ]] || fail "a program without a record shows $(version_of bare)"
fi
exit "$failed"
