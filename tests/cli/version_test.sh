#!/usr/bin/env bash
# "--version" prints the version and the build date that the build wrote into
# the program: the record kept beside it by the build (see cmake/build_facts.cmake)
# against what the program reads back from its own file.
#   version_test.sh STAMP-TOOL RECORD NAME VERSION -- PROGRAM [RUNNER ARGUMENTS...]
# PROGRAM may be a runner (Wine) followed by the program itself.
set -uo pipefail
tool=$1 record=$2 name=$3 version=$4
shift 5

facts=$("$tool" show "$record") || exit 1
written_version=${facts% *}
written_date=${facts##* }
if [[ $written_version != "$version" ]]; then
  echo "FAILED: the build wrote version '$written_version', not '$version'"
  exit 1
fi
if [[ ! $written_date =~ ^[0-3][0-9]\.[01][0-9]\.[12][0-9]{3}$ || $written_date == 01.01.2000 ]]; then
  echo "FAILED: the build wrote no date: '$written_date'"
  exit 1
fi
out=$("$@" --version | tr -d '\r')
expected="$name $version
build date: $written_date"
if [[ $out != "$expected" ]]; then
  printf 'FAILED: --version printed\n%s\n--- wanted:\n%s\n' "$out" "$expected"
  exit 1
fi
echo "$out"
