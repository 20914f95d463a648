#!/usr/bin/env bash
# Fails when a translation catalogue lacks a text of the window layouts or the
# code, or still holds one they no longer have: scripts/update-translations
# brings it up to date. Source locations are left out of the comparison.
#
#   catalogue_current.sh <lupdate> <source root>
set -euo pipefail
lupdate=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for catalogue in "$root"/translations/*.ts; do
  copy=$work/$(basename "$catalogue")
  cp "$catalogue" "$copy"
  (cd "$root" && "$lupdate" -silent -locations none -no-obsolete -source-language ru -I . app protocol \
    -ts "$copy") >/dev/null 2>&1
  if ! diff -u <(grep -v '<location' "$catalogue") <(grep -v '<location' "$copy") >"$work/diff"; then
    echo "$(basename "$catalogue") is not up to date; run scripts/update-translations:" >&2
    cat "$work/diff" >&2
    status=1
  fi
done
exit "$status"
