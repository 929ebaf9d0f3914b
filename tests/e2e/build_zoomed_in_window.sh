#!/usr/bin/env bash
# Starts the game in Xvfb and builds with the mouse as a player does. First, in a copy of an
# example arena, a drag of straight troughs right and then down: the saved file must hold a
# row of straights lying across, a column of straights lying down and one elbow at the corner
# joining them, and one Undo must give back the opened file byte for byte. Then, in an empty
# 512 x 512 arena, Ctrl+plus zooms in until a drag of 120 pixels paints a few cells only (tiles
# of 30 pixels or more), and Ctrl+0 fits the arena again, where the same drag paints a long
# row of one-pixel tiles. Every check reads the saved file; every wait is for the state the
# next step needs, polled up to a deadline.
# usage: build_zoomed_in_window.sh QUORVIN ARENA
set -u
game=$1; arena=$2
home=$(mktemp -d)
inner=$(mktemp)
trap 'rm -rf "$home" "$inner"' EXIT
mkdir -p "$home/config/quorvin"
printf '[Hints]\nSkipHints=1\n' >"$home/config/quorvin/quorvin.ini"
cp "$arena" "$home/corner.qva"
# The empty 512 x 512 arena: a wall of blocks round empty cells, the start tile at (12, 1).
python3 - "$home/big.qva" <<'PY'
import sys
n = 512
lines = ["19970705", "%d %d" % (n, n), ""]
for x in range(n):
    for y in range(n):
        if (x, y) == (12, 1):
            lines.append(" 6 2 0 370")
        elif x in (0, n - 1) or y in (0, n - 1):
            lines.append(" 3 0 0")
        else:
            lines.append(" 2 0 0")
lines.append("1")
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
cat > "$inner" <<'SH'
#!/usr/bin/env bash
set -u
game=$1; dir=$2
. "$QUORVIN_E2E_DIR/wait.sh"
# changed A B: the cells of arena file B that differ from A, one "x y record" a line.
changed() {
  python3 - "$1" "$2" <<'PY'
import sys
def cells(path):
    lines = open(path).read().split("\n")
    w, h = map(int, lines[1].split())
    return w, h, [l.strip() for l in lines[3:3 + w * h]]
w, h, a = cells(sys.argv[1])
_, _, b = cells(sys.argv[2])
for i, (p, q) in enumerate(zip(a, b)):
    if p != q:
        print(i // h, i % h, q)
PY
}
start() { # start FILE: the game on FILE, its window focused, its geometry in WIDTH, HEIGHT
  file=$1
  "$game" "$file" & pid=$!
  title="^Quorvin - ${file##*/}"
  window_up() { wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1); [ -n "$wid" ]; }
  until_ok "the window" window_up
  focused() { xdotool windowfocus "$wid" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
  until_ok "keyboard focus" focused
  eval "$(xdotool getwindowgeometry --shell "$wid")"
}
saved_since() { [ "$(stat -c %Y.%s "$file")" != "$1" ]; }
save() {
  local before; before=$(stat -c %Y.%s "$file")
  sleep 1.1 # a save in the same second as the last one would not change the time stamp
  xdotool key --window "$wid" ctrl+s
  until_ok "the file saved ($1)" saved_since "$before"
}
title_marked() { xdotool getwindowname "$wid" | grep -q '\*$'; }
title_clean() { ! title_marked; }
# drag X0 Y0 X1 Y1 [X2 Y2]: the left button held along the lines between the points.
drag() {
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
  local x=$1 y=$2
  while [ $# -ge 4 ]; do
    local tx=$3 ty=$4
    for i in $(seq 1 12); do
      xdotool mousemove --window "$wid" $((x + (tx - x) * i / 12)) $((y + (ty - y) * i / 12))
    done
    x=$tx; y=$ty; shift 2
  done
  xdotool mouseup 1
}

# 1. A corner: straights across, then down. The straight trough is the tenth kind's second
#    neighbour on the tile bar: "0" (the tee), then "]" twice.
start "$dir/corner.qva"
original=$(mktemp); cp "$file" "$original"
xdotool key --window "$wid" 0 bracketright bracketright
drag $((WIDTH / 5)) $((HEIGHT * 4 / 10)) $((WIDTH * 38 / 100)) $((HEIGHT * 4 / 10)) \
     $((WIDTH * 38 / 100)) $((HEIGHT * 3 / 4))
until_ok "the unsaved mark after the drag" title_marked
save "the corner"
changed "$original" "$file" >"$dir/corner.txt"
cat "$dir/corner.txt"
python3 - "$dir/corner.txt" <<'PY' || fail "the drag did not lay a joined run round one corner"
import sys
cells = {}
for line in open(sys.argv[1]):
    x, y, *rec = line.split()
    cells[(int(x), int(y))] = (int(rec[0]), int(rec[1]))
elbows = [c for c, (t, o) in cells.items() if t == 4]
assert len(elbows) == 1, elbows
ex, ey = elbows[0]
# Open to the left (the run came in going right) and down (it leaves going down): an elbow
# at orientation 3 opens on the sides 3 and 2.
assert cells[elbows[0]][1] == 3, cells[elbows[0]]
across = [c for c in cells if c[1] == ey and c[0] < ex]
down = [c for c in cells if c[0] == ex and c[1] > ey]
assert len(across) >= 2 and len(down) >= 2, (across, down)
assert len(across) + len(down) + 1 == len(cells), cells
assert all(cells[c] == (5, 1) for c in across), across
assert all(cells[c] == (5, 2) for c in down), down
xs = sorted(c[0] for c in across); ys = sorted(c[1] for c in down)
assert xs == list(range(xs[0], ex)) and ys == list(range(ey + 1, ys[-1] + 1)), (xs, ys)
print("a row of %d straights across, an elbow, a column of %d down" % (len(across), len(down)))
PY
xdotool key --window "$wid" ctrl+z
until_ok "the unsaved mark after Undo" title_marked
save "undone"
cmp -s "$file" "$original" || fail "after one Undo the file is not the opened one"
echo "one Undo gave back the opened file byte for byte"
kill "$pid"; wait "$pid" 2>/dev/null; pid=

# 2. The 512 x 512 arena, zoomed in and back, blocks ("4") painted by the same drag.
start "$dir/big.qva"
cp "$file" "$original"
xdotool key --window "$wid" 4
cx=$((WIDTH / 2)); cy=$((HEIGHT * 6 / 10))
xdotool mousemove --window "$wid" "$cx" "$cy"
for i in $(seq 1 15); do xdotool key --window "$wid" ctrl+plus; done
sleep 0.5
drag $((cx - 60)) "$cy" $((cx + 60)) "$cy"
until_ok "the unsaved mark after the zoomed drag" title_marked
save "zoomed"
zoomed=$(changed "$original" "$file" | wc -l)
echo "zoomed in, a drag of 120 pixels painted $zoomed cells"
[ "$zoomed" -ge 2 ] && [ "$zoomed" -le 5 ] || fail "zoomed in, the drag painted $zoomed cells"
cp "$file" "$original"
xdotool key --window "$wid" ctrl+0
sleep 0.5
drag $((cx - 60)) $((cy + 40)) $((cx + 60)) $((cy + 40))
until_ok "the unsaved mark after the fitted drag" title_marked
save "fitted"
fitted=$(changed "$original" "$file" | wc -l)
echo "fitted again, the same drag painted $fitted cells"
[ "$fitted" -ge 60 ] || fail "fitted again, the drag painted only $fitted cells"
kill "$pid"; wait "$pid" 2>/dev/null
exit 0
SH
chmod +x "$inner"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" SDL_AUDIODRIVER=dummy \
  QUORVIN_E2E_DIR=$(cd "$(dirname "$0")" && pwd) "$(dirname "$0")/in_xvfb.sh" 1280x900x24 "$inner" "$game" "$home"
