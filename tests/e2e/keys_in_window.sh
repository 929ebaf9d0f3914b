#!/usr/bin/env bash
# Options > Keyboard Shortcuts... in the real window: a key another command holds is refused
# with a message, a free one is given to Arena Statistics (which has no key of its own), kept
# in the settings, and after a restart the key opens the statistics window.
# usage: keys_in_window.sh QUORVIN ARENA OUTDIR
set -u
game=$1; arena=$2; out=$3
# The settings name a command by its number.
statistics=$(sed -n 's/^ *CM_STATISTICS = \([0-9]*\),.*/\1/p' "$(dirname "$0")/../../src/shell/CommandIds.h")
mkdir -p "$out"
rm -f "$out/failed-keys.png"
home=$(mktemp -d)
inner=$(mktemp)
trap 'rm -rf "$home" "$inner"' EXIT
mkdir -p "$home/config/quorvin"
printf '[Hints]\nSkipHints=1\n[Challenges]\nWelcomed=1\n' >"$home/config/quorvin/quorvin.ini"
cat > "$inner" <<'SH'
#!/usr/bin/env bash
set -u
game=$1; arena=$2; out=$3; settings=$4; statistics=$5
. "$QUORVIN_E2E_DIR/wait.sh"
failure_picture="$out/failed-keys.png"
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
focused() { xdotool windowfocus "$1" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
start() {
  "$game" "$arena" & pid=$!
  until_ok "the game's window" window_named "^Quorvin - ${arena##*/}\$"
  wid=$win
  until_ok "keyboard focus" focused "$wid"
}
ended() { ! kill -0 "$pid" 2>/dev/null; }
quit() {
  until_ok "keyboard focus before Ctrl+Q" focused "$wid"
  xdotool key --window "$wid" ctrl+q
  local deadline=$((SECONDS + limit))
  until ended; do
    [ $SECONDS -lt $deadline ] || fail "the game is still running after Ctrl+Q"
    sleep 0.1
  done
  wait "$pid" || fail "the game ended with a failure"
}

start
# The dialog (250 x 214 units): Options > Keyboard Shortcuts...
visible() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
before=$(visible)
xdotool key --window "$wid" alt+o
menu_open() { [ "$(visible)" -gt "$before" ]; }
until_ok "the Options menu" menu_open
xdotool key k
until_ok "the Keyboard Shortcuts dialog" window_named '^Keyboard Shortcuts$'
keys=$win
until_ok "focus on the dialog" focused "$keys"
# The command is found in the list (8,18 234x136) by typing its name's start.
dialog_click "$keys" 250 214 8 18 234 136
xdotool type --delay 40 "Arena Stat"
# A key that Save holds: pressed in the key box (34,160 90x13), then Set (130,160 52x14).
set_key() {
  dialog_click "$keys" 250 214 34 160 90 13
  sleep 0.3
  xdotool key "$1"
  sleep 1.2
  dialog_click "$keys" 250 214 130 160 52 14
}
set_key ctrl+s
refused() { [ "$(windows_named '^Keyboard Shortcuts$')" -ge 2 ]; }
until_ok "the refusal's message" refused
xdotool key Return
until_ok "the message closed" bash -c '[ "$(xdotool search --onlyvisible --name "^Keyboard Shortcuts\$" | wc -l)" = 1 ]'
grep -q '^\[Keys\]' "$settings" && fail "a refused key was kept in the settings"
set_key ctrl+shift+y
# OK (130,192 52x14) keeps the choice in the settings.
dialog_click "$keys" 250 214 130 192 52 14
until_ok "the dialog closed" no_window_named '^Keyboard Shortcuts$'
kept() { grep -q '^\[Keys\]' "$settings"; }
until_ok "the key kept in the settings" kept
grep -A40 '^\[Keys\]' "$settings" | grep -qi "^$statistics=ctrl+shift+y$" ||
  fail "the settings do not give Ctrl+Shift+Y to Arena Statistics ($statistics): $(grep -A40 '^\[Keys\]' "$settings")"
quit

# After a restart the key opens the statistics window.
start
xdotool key --window "$wid" ctrl+shift+y
until_ok "the statistics window from Ctrl+Shift+Y" window_named '^Arena Statistics$'
quit
echo "the chosen key was kept and works after a restart"
SH
chmod +x "$inner"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" SDL_AUDIODRIVER=dummy \
  QUORVIN_E2E_DIR=$(cd "$(dirname "$0")" && pwd) "$(dirname "$0")/in_xvfb.sh" 1280x900x24 "$inner" "$game" "$arena" "$out" "$home/config/quorvin/quorvin.ini" "$statistics"
