# Shared by the runner's shell tests: a temporary folder removed on exit, a counted check and
# the summary that decides the exit status. Sourced, not run.
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fails=0; passes=0
check() { # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then passes=$((passes+1)); else echo "FAIL: $name"; fails=$((fails+1)); fi
}
# The exit status of a command, its output kept in $tmp/out and $tmp/err.
status_of() { "$@" >"$tmp/out" 2>"$tmp/err"; echo $?; }
summary() {
  echo "$passes passed, $fails failed"
  [ $fails -eq 0 ]
}
