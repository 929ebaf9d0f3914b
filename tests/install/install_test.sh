#!/usr/bin/env bash
# Installs the built tree into a temporary prefix and uses it as a player would: through the
# commands on the PATH, from another directory, with a home of its own.
# usage: install_test.sh BUILD_DIR PRIVATE_DIR COMMAND_DIR FALLBACK_ARENA
set -uo pipefail
build=$1 private=$2 commands=$3 fallback=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
dir=$prefix/$private

# The commands on the PATH lead to the real executables beside their files.
for exe in quorvin quorvin-run; do
  [ -L "$prefix/$commands/$exe" ] || fail "$commands/$exe is not a link"
  [ "$(readlink -f "$prefix/$commands/$exe")" = "$(readlink -f "$dir/$exe")" ] ||
    fail "$commands/$exe does not lead to $private/$exe"
  [ -x "$dir/$exe" ] || fail "$private/$exe is not an executable"
done

# Everything the program finds beside itself in the build tree lies beside it after the install.
while read -r _ name _; do
  [ -f "$dir/$name" ] || fail "$name is not installed beside the executable"
done <"$build/quorvin_art.manifest"
if [ -f "$build/quorvin.html" ]; then
  if [ -f "$dir/quorvin.html" ]; then
    for picture in $(grep -o 'src="[^":]*"' "$dir/quorvin.html" | sed 's/^src="//; s/"$//' | sort -u); do
      [ -f "$dir/$picture" ] || fail "the help shows $picture, which is not installed"
    done
  else
    fail "quorvin.html is not installed"
  fi
fi
for ex in "$build"/examples/*.qva; do
  [ -f "$ex" ] || continue
  [ -f "$dir/examples/${ex##*/}" ] || fail "example ${ex##*/} is not installed"
done
for ch in "$build"/challenges/*.qvc; do
  [ -f "$ch" ] || continue
  [ -f "$dir/challenges/${ch##*/}" ] || fail "challenge ${ch##*/} is not installed"
done

# The desktop entry, the icons in every theme size and the arena file type.
desktop=$prefix/share/applications/quorvin.desktop
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "quorvin.desktop does not validate"
else
  fail "desktop-file-validate is missing (desktop-file-utils)"
fi
grep -qx 'Exec=quorvin %f' "$desktop" || fail "quorvin.desktop does not start quorvin with the file"
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quorvin.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] ||
    fail "no ${size}x${size} icon"
done
if update-mime-database "$prefix/share/mime" >"$work/mime.log" 2>&1; then
  grep -q '^50:application/x-quorvin-arena:\*\.qva$' "$prefix/share/mime/globs2" ||
    fail "*.qva is not an arena file to the MIME database"
  grep -q '^application/x-quorvin-arena:quorvin$' "$prefix/share/mime/icons" ||
    fail "the arena file type has no icon"
  grep -q '^50:application/x-quorvin-challenge:\*\.qvc$' "$prefix/share/mime/globs2" ||
    fail "*.qvc is not a challenge file to the MIME database"
else
  cat "$work/mime.log"
  fail "update-mime-database refuses quorvin.xml"
fi

# A manual page for each command, which man formats without a complaint; the runner's page
# names every option and exit status that quorvin-run --help names.
for exe in quorvin quorvin-run; do
  page=$prefix/share/man/man6/$exe.6.gz
  if [ -f "$page" ]; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/man.log"
    [ -s "$work/man.log" ] && { cat "$work/man.log"; fail "man complains about $exe(6)"; }
  else
    fail "no manual page $exe(6)"
  fi
done
runpage=$prefix/share/man/man6/quorvin-run.6.gz
if [ -f "$runpage" ]; then
  LC_ALL=C MANWIDTH=200 man -l "$runpage" 2>/dev/null >"$work/run-page.txt"
  "$dir/quorvin-run" --help >"$work/help.txt"
  for option in $(grep -o -- '--[a-z]\+' "$work/help.txt" | sort -u); do
    grep -q -- "$option" "$work/run-page.txt" || fail "quorvin-run(6) does not explain $option"
  done
  statuses=$(sed -n '/^Exit status/,$p' "$work/help.txt" | grep -o '\b[0-9] the' | cut -c1 | sort -u)
  [ -n "$statuses" ] || fail "quorvin-run --help names no exit status"
  for status in $statuses; do
    sed -n '/^EXIT STATUS/,/^[A-Z]/p' "$work/run-page.txt" | grep -q "^ *$status " ||
      fail "quorvin-run(6) does not explain exit status $status"
  done
fi

# The description for software centres, which AppStream's validator accepts with the
# desktop entry it names. The only complaint allowed is that the id, which is the desktop
# entry's, is no reverse domain name: the game has no domain of its own to name.
metainfo=$prefix/share/metainfo/quorvin.metainfo.xml
if [ ! -f "$metainfo" ]; then
  fail "no AppStream metainfo"
elif command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net "$prefix" >"$work/appstream.log" 2>&1
  if grep -E '^ *[EWI]: ' "$work/appstream.log" | grep -vq 'W: quorvin:[0-9]*: cid-desktopapp-is-not-rdns quorvin$'; then
    cat "$work/appstream.log"
    fail "appstreamcli validate-tree complains"
  fi
  grep -q '<launchable type="desktop-id">quorvin.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not name the desktop entry quorvin.desktop"
  grep -q '<id>quorvin</id>' "$metainfo" || fail "the metainfo's id is not the desktop entry's"
else
  fail "appstreamcli is missing (appstream)"
fi
[ -f "$prefix/share/doc/quorvin/changelog.gz" ] || fail "no changelog"

# The runner rolls an installed example (or a small arena) to its finish, and draws it with the
# installed pictures, started from elsewhere.
arena=$(ls "$dir"/examples/*.qva 2>/dev/null | head -n 1)
if [ -z "$arena" ]; then
  arena=$work/finish.qva
  cp "$fallback" "$arena"
fi
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
"$prefix/$commands/quorvin-run" --fast "$arena" >"$work/run.txt" 2>&1 || fail "quorvin-run on $arena: exit $?"
grep -q '^END .*running=0' "$work/run.txt" || { cat "$work/run.txt"; fail "the run did not end"; }
"$prefix/$commands/quorvin-run" --render "$work/arena.png" --size 400x300 "$arena" >"$work/render.txt" 2>&1 ||
  { cat "$work/render.txt"; fail "quorvin-run --render: exit $?"; }
[ -s "$work/arena.png" ] || fail "no picture rendered"

# The game starts with the arena and keeps running until it is told to stop; a crash, an
# assertion or an early exit at start-up ends it before. Once it has opened the arena it
# lists it first among the recent arenas in its settings: that is the state waited for.
env -u XDG_CONFIG_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  "$prefix/$commands/quorvin" "$arena" >"$work/game.txt" 2>&1 &
game=$!
settings=$work/home/.config/quorvin/quorvin.ini
opened() { grep -qxF "File1=$arena" "$settings" 2>/dev/null; }
deadline=$((SECONDS + 60))
until opened || ! kill -0 $game 2>/dev/null || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
if kill -0 $game 2>/dev/null; then
  opened || fail "the game did not open $arena within 60s"
  kill -TERM $game
  wait $game
  status=$?
  [ $status -eq 143 ] || { cat "$work/game.txt"; fail "the game did not end when told to: status $status"; }
else
  wait $game
  status=$?
  cat "$work/game.txt"
  fail "the game ended by itself at start-up: status $status"
fi
if grep -q 'Assertion failed' "$work/game.txt"; then
  cat "$work/game.txt"
  fail "the game failed an assertion"
fi

[ $failures -eq 0 ] || exit 1
echo "installed and ran under $prefix"
