#!/usr/bin/env bash
# The build date comes from SOURCE_DATE_EPOCH when it is set: two builds with the
# same value write the same bytes, and the program reads that date back. A program
# without the record shows no version and 01.01.2000. The steps are those the build
# runs after linking (cmake/build_facts.cmake), on copies of the built program.
#   reproducible_stamp_test.sh STAMP-TOOL OBJCOPY PROGRAM NAME
set -uo pipefail
tool=$1 objcopy=$2 program=$3 name=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  echo "FAILED: $*"
  failed=1
}

# stamped EPOCH COPY: a copy of the program stamped as a build at EPOCH would be.
stamped() {
  SOURCE_DATE_EPOCH=$1 "$tool" record 9.8.7.6 "$work/$2.record" || return 1
  cp "$program" "$work/$2"
  "$objcopy" --update-section .tolva_build="$work/$2.record" "$work/$2"
}

stamped 1522952562 first || fail "stamping the first copy"
stamped 1522952562 second || fail "stamping the second copy"
cmp -s "$work/first.record" "$work/second.record" || fail "two builds wrote different records"
cmp -s "$work/first" "$work/second" || fail "two builds gave different programs"
[[ $("$work/first" --version) == "$name 9.8.7.6
build date: 05.04.2018" ]] || fail "the first copy shows $("$work/first" --version)"

stamped 1700000000 later || fail "stamping a later copy"
[[ $("$work/later" --version) == *"build date: 14.11.2023" ]] || fail "a later build's date"

if SOURCE_DATE_EPOCH=yesterday "$tool" record 1.0.0.0 "$work/bad.record" 2>/dev/null; then
  fail "a SOURCE_DATE_EPOCH that is not a number was taken"
fi

cp "$program" "$work/bare"
"$objcopy" --remove-section .tolva_build "$work/bare"
[[ $("$work/bare" --version) == "$name (no version text)
build date: 01.01.2000" ]] || fail "a program without a record shows $("$work/bare" --version)"
exit "$failed"
