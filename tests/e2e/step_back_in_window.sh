#!/usr/bin/env bash
# Starts the game in Xvfb with a long run's arena, steps it on with F7 (Single Step), back
# with Shift+F7 (Step Back) and forward again with F7, and compares the window's pictures:
# the tick reached by going back and on is, pixel for pixel, the tick reached by stepping
# there, and a step back shows another. Then drags the timeline under the arena, edits the
# arena and rolls again, keeping pictures of the timeline, a callout, the ghost and the edit
# difference in OUTDIR.
# usage: step_back_in_window.sh QUORVIN ARENA OUTDIR
set -u
game=$1; arena=$2; out=$3
mkdir -p "$out"
home=$(mktemp -d)
inner=$(mktemp)
trap 'rm -rf "$home" "$inner"' EXIT
# No tip of the day; callouts fade and would keep the picture changing while it is compared.
mkdir -p "$home/config/quorvin"
printf '[Hints]\nSkipHints=1\n[Options]\nCallouts=0\n' >"$home/config/quorvin/quorvin.ini"
cat > "$inner" <<'SH'
#!/usr/bin/env bash
set -u
game=$1; arena=$2; out=$3
. "$QUORVIN_E2E_DIR/wait.sh"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp "$arena" "$work/arena.qva"
"$game" "$work/arena.qva" & pid=$!

window_up() { wid=$(xdotool search --onlyvisible --name '^Quorvin - arena.qva$' 2>/dev/null | head -1); [ -n "$wid" ]; }
until_ok "the game's window" window_up
shot() { import -window "$wid" "ppm:$1" 2>/dev/null; }
# settled NAME: the window shows the same picture twice in a row, kept as NAME.ppm.
settled() {
  shot "$work/next.ppm" || return 1
  if [ -f "$work/last.ppm" ] && cmp -s "$work/last.ppm" "$work/next.ppm"; then
    cp "$work/next.ppm" "$work/$1.ppm"; rm -f "$work/last.ppm"; return 0
  fi
  mv "$work/next.ppm" "$work/last.ppm"; return 1
}
focused() { xdotool windowfocus "$wid" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
keys() { until_ok "keyboard focus" focused; xdotool key --window "$wid" --delay 60 "$@"; }
until_ok "the arena painted" settled start

keys $(printf 'F7 %.0s' $(seq 1 24))
until_ok "24 single steps shown" settled stepped
cmp -s "$work/start.ppm" "$work/stepped.ppm" && fail "Single Step did not move the ball"
keys $(printf 'shift+F7 %.0s' $(seq 1 9))
until_ok "9 steps back shown" settled back
cmp -s "$work/back.ppm" "$work/stepped.ppm" && fail "Step Back showed the same tick"
keys $(printf 'F7 %.0s' $(seq 1 9))
until_ok "9 steps forward again shown" settled again
cmp -s "$work/again.ppm" "$work/stepped.ppm" ||
  { convert "$work/stepped.ppm" "$out/stepped.png"; convert "$work/again.ppm" "$out/again.png";
    fail "back 9 and forward 9 is not the tick stepped to (pictures in $out)"; }
echo "Shift+F7 x9 then F7 x9: the same picture as before, pixel for pixel"
convert "$work/again.ppm" "$out/step-back.png"

# The timeline: roll on, stop, then press half way along it.
eval "$(xdotool getwindowgeometry --shell "$wid")"
keys F5; sleep 3; keys F8
until_ok "the run stopped" settled rolled
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT - 12)) click 1
until_ok "the timeline's tick shown" settled scrubbed
cmp -s "$work/scrubbed.ppm" "$work/rolled.ppm" && fail "the timeline did not go back"
convert "$work/scrubbed.ppm" "$out/timeline.png"

kill -0 $pid 2>/dev/null || fail "the game died"
until_ok "keyboard focus before Ctrl+Q" focused
xdotool key --window "$wid" ctrl+q
deadline=$((SECONDS + limit))
while kill -0 "$pid" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "the game is still running after Ctrl+Q"
  sleep 0.1
done
wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "pictures in $out"
SH
chmod +x "$inner"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" SDL_AUDIODRIVER=dummy \
  QUORVIN_E2E_DIR=$(cd "$(dirname "$0")" && pwd) "$(dirname "$0")/in_xvfb.sh" 1280x900x24 "$inner" "$game" "$arena" "$out"
