#!/usr/bin/env bash
# The programs are hardened as Debian packages are: position-independent,
# full RELRO, immediate binding, stack protector and checked buffer functions.
#   hardening_check.sh PROGRAM...
set -uo pipefail
failed=0
for program in "$@"; do
  headers=$(readelf -hW "$program")
  segments=$(readelf -lW "$program")
  dynamic=$(readelf -dW "$program")
  symbols=$(readelf -sW --dyn-syms "$program")
  check() {
    if ! eval "$2"; then
      echo "FAILED $(basename "$program"): $1"
      failed=1
    fi
  }
  check "position-independent" 'grep -q "Type: *DYN" <<<"$headers"'
  check "RELRO" 'grep -q GNU_RELRO <<<"$segments"'
  check "immediate binding" 'grep -Eq "BIND_NOW|FLAGS_1.*NOW" <<<"$dynamic"'
  check "stack protector" 'grep -q __stack_chk_fail <<<"$symbols"'
  check "checked buffer functions" 'grep -q "__[a-z]*_chk@" <<<"$symbols"'
done
[[ $failed == 0 ]] && echo "hardened: $*"
exit $failed
