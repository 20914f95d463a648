# Sourced by the tests that run the real window on Xvfb: a work folder, and
# every process they start ended with it when the test ends.

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# start_xvfb WIDTHxHEIGHT: a new Xvfb screen, its name in $display.
start_xvfb() {
  local fd number
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  read -r -t 10 number <&"$fd"
  exec {fd}<&-
  display=:$number
}
