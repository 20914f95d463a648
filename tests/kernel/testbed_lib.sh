# The host's side of a kernel scenario: boots the guest with the scenario's
# script, says how long it took or why it could not boot, and counts checks.
#
#   source testbed_lib.sh
#   testbed_begin CLI GADGET       # $work is the scenario's folder
#   testbed_boot <<'RUN' ... RUN    # the guest's part, with guest.sh's helpers
#   check NAME STATUS DETAILS       # STATUS 0 passes
#   testbed_end                     # the status of the scenario

kernel_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../../scripts/lib/kernel-testbed.sh
source "$kernel_root/scripts/lib/kernel-testbed.sh"
failed=0

testbed_begin() {
  cli=$1
  gadget=$2
  if ! kernel_testbed_prepare; then
    echo "FAILED: the kernel test bed cannot be prepared on this machine (see above)" >&2
    exit 1
  fi
  work=$(mktemp -d)
  chmod 755 "$work"
  # TESTBED_KEEP=1 keeps what the guest left, for a look afterwards.
  if [[ -n ${TESTBED_KEEP:-} ]]; then
    trap 'echo "the guest'"'"'s files: $work"' EXIT
  else
    trap 'rm -rf "$work"' EXIT
  fi
  KERNEL_TESTBED_ACCEL=$(kernel_testbed_accel)
  export KERNEL_TESTBED_ACCEL
}

# The guest's script: the helpers, then what the scenario gives on stdin.
testbed_boot() {
  {
    echo "export TOLVA_GADGET='$gadget' cli='$cli' kernel_root='$kernel_root'"
    echo "source '$kernel_root/tests/kernel/guest.sh'"
    cat
  } >"$work/run.sh"
  local started
  started=$(date +%s)
  if ! kernel_testbed_run "$work"; then
    echo "FAILED: the guest ($KERNEL_TESTBED_ACCEL) did not finish within" \
      "${KERNEL_TESTBED_TIMEOUT:-240} s. Its console:" >&2
    tail -n 40 "$work/console" >&2
    echo "Its output:" >&2
    cat "$work/out" >&2 2>/dev/null
    exit 1
  fi
  echo "guest ($KERNEL_TESTBED_ACCEL) done in $(($(date +%s) - started)) s"
}

# check NAME STATUS DETAILS
check() {
  if [[ $2 == 0 ]]; then
    echo "ok $1"
  else
    failed=$((failed + 1))
    printf 'FAILED %s\n%s\n' "$1" "$3"
  fi
}

# The content of a file the guest left, or a word that it left none.
left() {
  cat "$work/$1" 2>/dev/null || echo "($1: none)"
}

# How long a timed step took in the guest.
took() {
  echo "$1 took $(left "$1.seconds") s"
}

testbed_end() {
  if ((failed > 0)); then
    echo "--- the guest's output:"
    left out
  fi
  ((failed == 0))
}
