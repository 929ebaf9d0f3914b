#!/usr/bin/env bash
# Makes a challenge in the game's window and plays it back, in Xvfb. The game runs from a
# copy of its folder, whose challenges folder holds one challenge of chapter 1.
#  1. The game opens a solved arena; Arena > Make Challenge... (Alt+A, M) marks two of its
#     tiles as the player's pieces by clicks on its board, keeps the suggested targets, gets
#     a title, and saves the .qvc through the file dialog into that challenges folder; its
#     pieces are stored turned to their first orientation; quorvin-run --challenge proves it
#     with three stars.
#  2. File > Challenges... (Ctrl+L) plays it from the browser; the pieces go down with the
#     mouse where the solution had them, facing the brush's way (R turns it) and turned as it
#     has them, with a placement and a turn taken back by Undo on the way (a piece that Undo
#     did not give back could not be placed again); the ball rolls (F5); the progress file
#     records three stars; the finish panel comes up centred on the frame, and its Next plays
#     the challenge after it without a question.
# Every wait is for the state the next step needs, polled up to a deadline.
# A failing step leaves a picture of the screen in OUTDIR (failed-make-challenge.png).
# usage: make_challenge_in_window.sh QUORVIN QUORVIN_RUN SOLVED_ARENA OUTDIR
set -u
game=$1; runner=$2; arena=$3; out=$4
mkdir -p "$out"
rm -f "$out/failed-make-challenge.png"
home=$(mktemp -d)
inner=$(mktemp)
trap 'rm -rf "$home" "$inner"' EXIT
mkdir -p "$home/config/quorvin" "$home/data"
printf '[Hints]\nSkipHints=1\n[Challenges]\nWelcomed=1\n' >"$home/config/quorvin/quorvin.ini"
cp "$arena" "$home/bend.qva"
# The game looks for its challenges, pictures and sounds beside itself: a copy of its folder
# (the program and its data files, which the game reads only as regular files) with a
# challenges folder of its own.
play="$home/game"
mkdir -p "$play/challenges"
# A challenge after the one made, in its chapter: the finish panel's Next goes on to it.
cp "$(dirname "$game")/challenges/c1-01-mind-the-gap.qvc" "$play/challenges/zz-next.qvc"
find "$(dirname "$game")" -maxdepth 1 -type f ! -perm -u+x -exec cp -t "$play" {} +
cp "$game" "$play/${game##*/}"
cat > "$inner" <<'SH'
#!/usr/bin/env bash
set -u
game=$1; runner=$2; file=$3; play=$4; out=$5
. "$QUORVIN_E2E_DIR/wait.sh"
failure_picture="$out/failed-make-challenge.png"
focused() { xdotool windowfocus "$1" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# pixels.py: the arena's box in a capture of the window, or a digest of a part of it.
py=$(mktemp); trap 'rm -f "$py"' EXIT
cat > "$py" <<'PY'
import hashlib, sys
data = sys.stdin.buffer.read()
fields, i = [], 0
while len(fields) < 4:  # P6 width height maxval, then one byte of white space
    while data[i:i + 1].isspace():
        i += 1
    j = i
    while not data[j:j + 1].isspace():
        j += 1
    fields.append(data[i:j])
    i = j
w, h, px = int(fields[1]), int(fields[2]), data[i + 1:]
if fields[0] != b"P6" or fields[3] != b"255" or len(px) < 3 * w * h:
    sys.exit(1)  # not a whole capture of one byte a sample
def rgb(x, y):
    k = 3 * (y * w + x)
    return px[k], px[k + 1], px[k + 2]
def background(c):  # the view's dark blue, also inside empty cells
    return c[2] >= c[0] + 12 and c[0] < 100
if sys.argv[1] == "box":
    # The view: the rows of the window's left edge that show its background; the arena: what
    # in them is not background (its walls round it).
    rows = [y for y in range(h) if background(rgb(3, y))]
    if not rows:
        sys.exit(1)
    xs, ys = [], []
    for y in range(rows[0], rows[-1] + 1, 2):
        for x in range(0, w, 2):
            if not background(rgb(x, y)):
                xs.append(x); ys.append(y)
    if not xs:
        sys.exit(1)
    print(min(xs), min(ys), max(xs) + 1, max(ys) + 1)
else:
    l, t, r, b = map(int, sys.argv[2:6])
    print(hashlib.sha1(b"".join(px[3 * (y * w + l):3 * (y * w + r)] for y in range(t, b))).hexdigest())
PY
shot() { import -window "$1" -depth 8 ppm:- 2>/dev/null; }

# ---- 1. Make the challenge ----------------------------------------------------------------
"$play/${game##*/}" "$file" & pid=$!
until_ok "the game's window" window_named "^Quorvin - ${file##*/}\$"
wid=$win
# The game takes keys once it has painted its arena: the same picture twice in a row.
last=
painted() {
  local now; now=$(shot "$wid" | sha1sum)
  [ "$now" = "$last" ] && shot "$wid" | python3 "$py" box >/dev/null && return 0
  last=$now; return 1
}
until_ok "the arena painted" painted
until_ok "keyboard focus" focused "$wid"
# The menu comes up as a window of its own.
visible() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
before=$(visible)
xdotool key alt+a
menu_open() { [ "$(visible)" -gt "$before" ]; }
until_ok "the Arena menu" menu_open
xdotool key m
until_ok "the Make Challenge dialog" window_named '^Make Challenge$'
make=$win
until_ok "focus on the dialog" focused "$make"
# The board (8,23 234x119 of the dialog's 250 x 318 units) shows the arena's 13 x 10 cells
# of 24 pixels (the largest that fit its 400 x 240), centred: a click on a tile marks it as
# a piece. The straight trough at (4, 1) and the elbow at (6, 1) become the pieces.
board_click() {
  local g; g=$(xdotool getwindowgeometry --shell "$make") || return 1
  local WIDTH HEIGHT; eval "$(grep -E '^(WIDTH|HEIGHT)=' <<<"$g")"
  local mx=$(( (2 * 8 + 234) * WIDTH / (2 * 250) )) my=$(( (2 * 23 + 119) * HEIGHT / (2 * 318) ))
  click_at "$make" $(( mx - 13 * 24 / 2 + 24 * $1 + 12 )) $(( my - 10 * 24 / 2 + 24 * $2 + 12 ))
}
pieces_marked() { shot "$make" | sha1sum; }
for cell in "4 1" "6 1"; do
  before_mark=$(pieces_marked)
  board_click $cell
  marked() { [ "$(pieces_marked)" != "$before_mark" ]; }
  until_ok "the tile at $cell marked on the board" marked
done
# The title (70,168 172x13); the targets stay as suggested. Then Save... (122,298 56x14).
dialog_click "$make" 250 318 70 168 172 13
xdotool type --delay 10 "Made in a window"
dialog_click "$make" 250 318 122 298 56 14
until_ok "the Save As dialog" window_named '^Save As$'
save=$win
until_ok "focus on the file name" focused "$save"
made="$play/challenges/made.qvc"
xdotool type --delay 10 "$made"
xdotool key Return
saved() { [ -s "$made" ] && no_window_named '^Make Challenge$'; }
until_ok "the challenge saved" saved
pieces=$(grep -c '^piece ' "$made")
[ "$pieces" = 2 ] || fail "the challenge has $pieces kinds of piece, not the straight and the elbow"
grep -Eq '^piece +[0-9]+ +5 +0 ' "$made" && grep -Eq '^piece +[0-9]+ +4 +0 ' "$made" ||
  fail "the pieces are not stored turned to their first orientation: $(grep '^piece' "$made")"
proof=$("$runner" --challenge "$made"); status=$?
echo "$proof"
[ $status = 0 ] && grep -q 'stars=3' <<<"$proof" || fail "the stored solution does not earn three stars"

# ---- 2. Play it back ------------------------------------------------------------------------
until_ok "keyboard focus back on the game" focused "$wid"
xdotool key ctrl+l
until_ok "the Challenges dialog" window_named '^Challenges$'
browser=$win
# The made challenge is the one open, so it is chosen: Play (166,212 62x14 of 372 x 232).
dialog_click "$browser" 372 232 166 212 62 14
until_ok "the challenge in the window" window_named '^Quorvin - Challenge: Made in a window$'
wid=$win
until_ok "keyboard focus on the challenge" focused "$wid"
# Where the cells are: the arena's box in a capture, 13 x 10 cells.
box() { read -r al at ar ab < <(shot "$wid" | python3 "$py" box) && [ -n "${ab:-}" ]; }
until_ok "the arena on the screen" box
cols=13; rows=10
echo "the arena's box: $al,$at to $ar,$ab"
cx() { echo $(( al + (2 * $1 + 1) * (ar - al) / (2 * cols) )); }
cy() { echo $(( at + (2 * $1 + 1) * (ab - at) / (2 * rows) )); }
# digest X Y: what cell (X, Y) shows now (its middle, clear of its neighbours' edges).
digest() {
  local l=$(( al + $1 * (ar - al) / cols + 4 )) t=$(( at + $2 * (ab - at) / rows + 4 ))
  local r=$(( al + ($1 + 1) * (ar - al) / cols - 4 )) b=$(( at + ($2 + 1) * (ab - at) / rows - 4 ))
  shot "$wid" | python3 "$py" cell $l $t $r $b
}
shows() { [ "$(digest "$1" "$2")" = "$3" ]; }
shows_not() { [ "$(digest "$1" "$2")" != "$3" ]; }
# place X Y: a click in cell (X, Y), then the pointer off the arena, so that the cell shows
# what is in it and not the faint picture of what the next click would place there.
place() { click_at "$wid" "$(cx "$1")" "$(cy "$2")"; xdotool mousemove --window "$wid" 2 2; }

# The straight is the first piece, chosen at the start. Placed in a wrong cell, then taken
# back by Undo: the cell is empty again, and the straight is left to place.
empty=$(digest 3 5)
place 3 5
until_ok "the straight in the wrong cell" shows_not 3 5 "$empty"
xdotool key ctrl+z
until_ok "the wrong cell empty after Undo" shows 3 5 "$empty"
# settle X Y: waits until two captures of the cell in a row agree (its paint is done), the
# cell's digest then in $now_cell. turn X Y: a click on a placed piece turns it a quarter.
settle() {
  now_cell=
  same() { local d; d=$(digest "$1" "$2"); [ "$d" = "$now_cell" ] && return 0; now_cell=$d; return 1; }
  until_ok "cell $1,$2 painted" same "$1" "$2"
}
turn() {
  settle "$1" "$2"; local was=$now_cell
  place "$1" "$2"
  until_ok "the piece at $1,$2 turned" shows_not "$1" "$2" "$was"
}
# A piece goes down facing the brush's way, as every tile does: R turns the brush a quarter,
# so the straight goes down as the solution has it. The elbow then goes down a quarter turn
# too, and needs two turns more.
xdotool key r
empty=$(digest 4 1)
place 4 1
until_ok "the straight in its cell" shows_not 4 1 "$empty"
# The elbow (the sixth kind on the tile bar: key 6); a click turns it, Undo turns it back.
xdotool key 6
empty=$(digest 6 1)
place 6 1
until_ok "the elbow in its cell" shows_not 6 1 "$empty"
settle 6 1; elbow=$now_cell
place 6 1
until_ok "the elbow turned" shows_not 6 1 "$elbow"
xdotool key ctrl+z
until_ok "the elbow turned back after Undo" shows 6 1 "$elbow"
for i in 1 2; do turn 6 1; done

xdotool key F5
progress="$XDG_DATA_HOME/quorvin/progress.txt"
# Kept by the challenge's identity (32 hexadecimal digits), not its file's name.
three_stars() { grep -Eq '^challenge [0-9a-f]{32} 3 ' "$progress" 2>/dev/null; }
until_ok "three stars in the progress file" three_stars
grep '^challenge made' "$progress"
# The finish panel (titled as the challenge) comes up centred on the frame.
until_ok "the finish panel" window_named '^Made in a window$'
panel=$win
centre() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo $((X + WIDTH / 2)) $((Y + HEIGHT / 2)); }
read -r fx fy < <(centre "$wid"); read -r qx qy < <(centre "$panel")
echo "frame centre $fx,$fy; panel centre $qx,$qy"
[ $(( (qx - fx) * (qx - fx) + (qy - fy) * (qy - fy) )) -le 8 ] || fail "the finish panel is not centred on the frame"
# Next (8,242 50x14 of the panel's 236 x 262 units) plays the challenge after it, opened by
# the stars just earned, with no question on the way.
dialog_click "$panel" 236 262 8 242 50 14
until_ok "the next challenge in the window" window_named '^Quorvin - Challenge: Mind the gap$'
sleep 0.5
no_window_named '^Quorvin$' || fail "a question came between the challenges"
no_window_named '^Made in a window$' || fail "the finish panel stayed up"
kill "$pid"; wait "$pid" 2>/dev/null
echo "made, proved, played back to three stars and on to the next"
exit 0
SH
chmod +x "$inner"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" SDL_AUDIODRIVER=dummy \
  QUORVIN_E2E_DIR=$(cd "$(dirname "$0")" && pwd) "$(dirname "$0")/in_xvfb.sh" 1280x900x24 "$inner" "$game" "$runner" "$home/bend.qva" "$play" "$out"
