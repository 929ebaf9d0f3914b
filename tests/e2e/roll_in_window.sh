#!/usr/bin/env bash
# Starts the game in Xvfb with an arena, presses F6 (fast forward), and takes screenshots
# before and after. Fails when the game does not come up, dies, or nothing moves.
# usage: roll_in_window.sh QUORVIN ARENA OUTDIR
set -u
game=$1; arena=$2; out=$3
mkdir -p "$out"
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
inner=$(mktemp); trap 'rm -rf "$home" "$inner"' EXIT
cat > "$inner" <<'SH'
#!/usr/bin/env bash
set -u
game=$1; arena=$2; out=$3
"$game" "$arena" & pid=$!
wid=""
for i in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --name '^Quorvin' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  kill -0 $pid 2>/dev/null || { echo "the game ended before its window came up"; exit 1; }
  sleep 0.2
done
[ -n "$wid" ] || { echo "no game window"; kill $pid; exit 1; }
sleep 2 # the tip of the day may come up; the arena paints
# Close a tip box if there is one, then roll.
for tip in $(xdotool search --onlyvisible --name 'Tip' 2>/dev/null); do xdotool windowclose "$tip" 2>/dev/null; done
import -window root "$out/before.png"
timeout 5 xdotool windowfocus "$wid" 2>/dev/null || true
xdotool key --window "$wid" F6
sleep 4
import -window root "$out/after.png"
kill -0 $pid 2>/dev/null || { echo "the game died while rolling"; exit 1; }
kill $pid; wait $pid 2>/dev/null
if cmp -s "$out/before.png" "$out/after.png"; then echo "nothing moved on screen"; exit 1; fi
echo "screenshots in $out"
SH
chmod +x "$inner"
HOME="$home" XDG_CONFIG_HOME="$home/config" SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x900x24" "$inner" "$game" "$arena" "$out"
