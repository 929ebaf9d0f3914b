#!/usr/bin/env bash
# Starts the game in Xvfb with an arena, presses F6 (fast forward), and takes screenshots
# before and after. Fails when the game does not come up, dies, or nothing moves.
# Every wait is for the state the next step needs, polled up to a deadline: on a busy machine
# the steps take longer, but the test does not guess how much longer.
# usage: roll_in_window.sh QUORVIN ARENA OUTDIR
set -u
game=$1; arena=$2; out=$3
mkdir -p "$out"
home=$(mktemp -d)
inner=$(mktemp)
trap 'rm -rf "$home" "$inner"' EXIT
# The tip of the day would come up over the arena in a fresh home; this home has seen it.
mkdir -p "$home/config/quorvin"
printf '[Hints]\nSkipHints=1\n[Challenges]\nWelcomed=1\n' >"$home/config/quorvin/quorvin.ini"
cat > "$inner" <<'SH'
#!/usr/bin/env bash
set -u
game=$1; arena=$2; out=$3
. "$QUORVIN_E2E_DIR/wait.sh"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

"$game" "$arena" & pid=$!

# The main window is mapped with the arena open: its title names the arena's file.
title="^Quorvin - ${arena##*/}\$"
window_up() { wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1); [ -n "$wid" ]; }
until_ok "window titled ${arena##*/}" window_up

# The arena is painted: the window shows the same picture twice in a row (the first paint is
# done and nothing is still being laid out), and more than one colour. The captures are
# uncompressed, which on a busy machine costs a fraction of a compressed picture's time.
shot() { import -window "$wid" "ppm:$1" 2>/dev/null; }
painted() {
  shot "$work/next.ppm" || return 1
  if [ -f "$work/before.ppm" ] && cmp -s "$work/before.ppm" "$work/next.ppm"; then
    [ "$(identify -format '%k' "$work/next.ppm" 2>/dev/null)" -gt 1 ] 2>/dev/null && return 0
  fi
  mv "$work/next.ppm" "$work/before.ppm"
  return 1
}
rm -f "$out/before.png" "$out/after.png"
until_ok "painted arena" painted

# The key goes to the game's window once it has the keyboard focus.
focused() {
  xdotool windowfocus "$wid" 2>/dev/null
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]
}
until_ok "keyboard focus on the game's window" focused
xdotool key --window "$wid" F6

# The ball rolls: the window's picture changes.
moved() { shot "$work/after.ppm" && ! cmp -s "$work/before.ppm" "$work/after.ppm"; }
until_ok "movement on screen after F6" moved
convert "$work/before.ppm" "$out/before.png"
convert "$work/after.ppm" "$out/after.png"

kill -0 $pid 2>/dev/null || { echo "the game died while rolling"; exit 1; }
echo "screenshots in $out"

# File Exit by its shortcut ends the game cleanly.
until_ok "keyboard focus before Ctrl+Q" focused
xdotool key --window "$wid" ctrl+q
ended() { ! kill -0 "$pid" 2>/dev/null; }
deadline=$((SECONDS + limit))
until ended; do
  [ $SECONDS -lt $deadline ] || { echo "the game is still running ${limit}s after Ctrl+Q"; kill "$pid"; exit 1; }
  sleep 0.1
done
wait "$pid"; status=$?
[ "$status" -eq 0 ] || { echo "the game ended with status $status after Ctrl+Q"; exit 1; }
echo "Ctrl+Q: the game ended with status 0"
SH
chmod +x "$inner"
HOME="$home" XDG_CONFIG_HOME="$home/config" SDL_AUDIODRIVER=dummy \
  QUORVIN_E2E_DIR=$(cd "$(dirname "$0")" && pwd) "$(dirname "$0")/in_xvfb.sh" 1280x900x24 "$inner" "$game" "$arena" "$out"
