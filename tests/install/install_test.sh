#!/usr/bin/env bash
# Installs the built tree into a temporary prefix and uses it as a player would: through the
# commands in bin, from another directory, with a home of its own.
# usage: install_test.sh BUILD_DIR PRIVATE_DIR FALLBACK_ARENA
set -uo pipefail
build=$1 private=$2 fallback=$3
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
  [ -L "$prefix/bin/$exe" ] || fail "bin/$exe is not a link"
  [ "$(readlink -f "$prefix/bin/$exe")" = "$(readlink -f "$dir/$exe")" ] ||
    fail "bin/$exe does not lead to $private/$exe"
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
else
  cat "$work/mime.log"
  fail "update-mime-database refuses quorvin.xml"
fi

# The runner rolls an installed example (or a small arena) to its finish, and draws it with the
# installed pictures, started from elsewhere.
arena=$(ls "$dir"/examples/*.qva 2>/dev/null | head -n 1)
if [ -z "$arena" ]; then
  arena=$work/finish.qva
  cp "$fallback" "$arena"
fi
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
"$prefix/bin/quorvin-run" --fast "$arena" >"$work/run.txt" 2>&1 || fail "quorvin-run on $arena: exit $?"
grep -q '^END .*running=0' "$work/run.txt" || { cat "$work/run.txt"; fail "the run did not end"; }
"$prefix/bin/quorvin-run" --render "$work/arena.png" --size 400x300 "$arena" >"$work/render.txt" 2>&1 ||
  { cat "$work/render.txt"; fail "quorvin-run --render: exit $?"; }
[ -s "$work/arena.png" ] || fail "no picture rendered"

# The game starts with the arena and keeps running until it is told to stop; a crash, an
# assertion or an early exit at start-up shows as another status.
env -u XDG_CONFIG_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  timeout -k 5 5 "$prefix/bin/quorvin" "$arena" >"$work/game.txt" 2>&1
status=$?
[ $status -eq 124 ] || { cat "$work/game.txt"; fail "the game did not keep running: status $status"; }
if grep -q 'Assertion failed' "$work/game.txt"; then
  cat "$work/game.txt"
  fail "the game failed an assertion"
fi

[ $failures -eq 0 ] || exit 1
echo "installed and ran under $prefix"
