# Sourced by the end-to-end scripts inside their X server, with the game's process id in
# $pid once it runs and the longest wait in $limit (QUORVIN_E2E_WAIT, default 60 s).
limit=${QUORVIN_E2E_WAIT:-60}
pid=
# fail MESSAGE: ends the test; a script may define its own (to keep a picture) after this.
fail() {
  echo "FAIL: $*"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}
# until_ok WHAT COMMAND...: runs COMMAND until it succeeds; fails the test when the game
# ends first or the deadline passes. Says how long the wait took, for a slow machine's record.
until_ok() {
  local what=$1; shift
  local start=$SECONDS deadline=$((SECONDS + limit))
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $what"
    [ $SECONDS -lt $deadline ] || fail "no $what after ${limit}s"
    sleep 0.1
  done
  echo "$what: $((SECONDS - start))s"
}
