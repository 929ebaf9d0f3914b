# Sourced by the end-to-end scripts inside their X server, with the game's process id in
# $pid once it runs and the longest wait in $limit (QUORVIN_E2E_WAIT, default 60 s).
limit=${QUORVIN_E2E_WAIT:-60}
pid=
# fail MESSAGE: ends the test, keeping a picture of the screen as $failure_picture when a
# script names one; a script may define its own after this.
failure_picture=
fail() {
  echo "FAIL: $*"
  [ -n "$failure_picture" ] && import -window root "$failure_picture" 2>/dev/null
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
# window_named REGEX: the visible window of that title, in $win; no_window_named REGEX: none.
window_named() { win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1); [ -n "$win" ]; }
no_window_named() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# click_at WINDOW X Y: a left click at pixel (X, Y) of the window.
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# dialog_click WINDOW WIDTH HEIGHT X Y W H: a click in the middle of a dialog's control given
# in the dialog's own units (the dialog is WIDTH x HEIGHT of them); its pixels scale evenly.
dialog_click() {
  local g; g=$(xdotool getwindowgeometry --shell "$1") || return 1
  local WIDTH HEIGHT; eval "$(grep -E '^(WIDTH|HEIGHT)=' <<<"$g")"
  click_at "$1" $(( (2 * $4 + $6) * WIDTH / (2 * $2) )) $(( (2 * $5 + $7) * HEIGHT / (2 * $3) ))
}
