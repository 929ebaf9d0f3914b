#!/usr/bin/env bash
# Starts the game in Xvfb with a copy of an arena, paints a stroke of blocks across it with
# the mouse, saves, undoes the stroke, saves, redoes it and saves again: the file after the
# undo must be the opened file byte for byte, and the file after the redo the painted one.
# Every wait is for the state the next step needs, polled up to a deadline.
# usage: edit_in_window.sh QUORVIN ARENA
set -u
game=$1; arena=$2
home=$(mktemp -d)
inner=$(mktemp)
trap 'rm -rf "$home" "$inner"' EXIT
mkdir -p "$home/config/quorvin"
printf '[Hints]\nSkipHints=1\n[Challenges]\nWelcomed=1\n' >"$home/config/quorvin/quorvin.ini"
cp "$arena" "$home/edit.qva"
cat > "$inner" <<'SH'
#!/usr/bin/env bash
set -u
game=$1; file=$2
. "$QUORVIN_E2E_DIR/wait.sh"
original=$(mktemp); cp "$file" "$original"
"$game" "$file" & pid=$!
title="^Quorvin - ${file##*/}"
window_up() { wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1); [ -n "$wid" ]; }
until_ok "the window" window_up
focused() { xdotool windowfocus "$wid" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
until_ok "keyboard focus" focused
# The window's size, to paint across the middle of its arena.
eval "$(xdotool getwindowgeometry --shell "$wid")"
# Ctrl+S writes the file; each save is waited for by its new contents.
saved_since() { [ "$(stat -c %Y.%s "$file")" != "$1" ]; }
save() {
  local before; before=$(stat -c %Y.%s "$file")
  sleep 1.1 # a save in the same second as the last one would not change the time stamp
  xdotool key --window "$wid" ctrl+s
  until_ok "the file saved ($1)" saved_since "$before"
}
# The Block tile (the fourth on the tile bar) is chosen by the key 4, then a stroke is
# painted from a third to two thirds of the way across, halfway down.
xdotool key --window "$wid" 4
y=$((HEIGHT * 6 / 10))
x0=$((WIDTH / 3)); x1=$((WIDTH * 2 / 3))
xdotool mousemove --window "$wid" "$x0" "$y" mousedown 1
for x in $(seq "$x0" 8 "$x1"); do xdotool mousemove --window "$wid" "$x" "$y"; done
xdotool mouseup 1
title_marked() { xdotool getwindowname "$wid" | grep -q '\*$'; }
until_ok "the unsaved mark after painting" title_marked
save "painted"
painted=$(mktemp); cp "$file" "$painted"
changed=$(diff "$original" "$painted" | grep -c '^>')
[ "$changed" -ge 2 ] || { echo "the stroke changed $changed cells, not a stroke's worth"; kill "$pid"; exit 1; }
echo "the stroke painted $changed cells"
xdotool key --window "$wid" ctrl+z
until_ok "the unsaved mark after Undo" title_marked
save "undone"
cmp -s "$file" "$original" || { echo "after Undo the file is not the opened one"; kill "$pid"; exit 1; }
echo "Undo gave back the opened file byte for byte"
xdotool key --window "$wid" ctrl+y
until_ok "the unsaved mark after Redo" title_marked
save "redone"
cmp -s "$file" "$painted" || { echo "after Redo the file is not the painted one"; kill "$pid"; exit 1; }
echo "Redo gave back the painted file byte for byte"
kill "$pid"; wait "$pid" 2>/dev/null
exit 0
SH
chmod +x "$inner"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" SDL_AUDIODRIVER=dummy \
  QUORVIN_E2E_DIR=$(cd "$(dirname "$0")" && pwd) "$(dirname "$0")/in_xvfb.sh" 1280x900x24 "$inner" "$game" "$home/edit.qva"
