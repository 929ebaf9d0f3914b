#!/usr/bin/env bash
# Makes the Debian package from the built tree into a temporary directory and checks what it
# declares and holds.
# usage: package_test.sh BUILD_DIR PRIVATE_DIR
set -uo pipefail
build=$1 private=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
debs=("$work"/quorvin_*_"$(dpkg --print-architecture)".deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  ls "$work"
  echo "FAIL: no one quorvin_<version>_<arch>.deb"
  exit 1
fi
deb=${debs[0]}

dpkg-deb -I "$deb" >"$work/info.txt" || fail "dpkg-deb -I"
depends=$(sed -n 's/^ Depends: //p' "$work/info.txt")
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libsdl2-mixer-2.0-0 libsdl2-2.0-0 libstdc++6; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$lib" || fail "Depends does not name $lib: $depends"
done
grep -q '^ Package: quorvin$' "$work/info.txt" || fail "the package is not called quorvin"

dpkg-deb -c "$deb" >"$work/contents.txt" || fail "dpkg-deb -c"
for path in "./usr/$private/quorvin" "./usr/$private/quorvin-run" "./usr/$private/ball8.bmp" \
            ./usr/share/applications/quorvin.desktop ./usr/share/mime/packages/quorvin.xml \
            ./usr/share/icons/hicolor/48x48/apps/quorvin.png; do
  grep -q " $path\$" "$work/contents.txt" || fail "the package lacks $path"
done
grep -q " ./usr/bin/quorvin -> " "$work/contents.txt" || fail "the package lacks the quorvin command"

[ $failures -eq 0 ] || { cat "$work/info.txt"; exit 1; }
echo "built ${deb##*/}"
