#!/usr/bin/env bash
# Makes the Debian package from the built tree into a temporary directory and checks what it
# declares and holds, and that lintian finds no error and no warning in it.
# usage: package_test.sh BUILD_DIR PRIVATE_DIR COMMAND_DIR [LANGUAGES]
# LANGUAGES: the catalogs' languages, comma-separated ("de,fr"), each where Debian puts them.
set -uo pipefail
build=$1 private=$2 commands=$3 languages=${4:-}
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
            ./usr/share/icons/hicolor/48x48/apps/quorvin.png \
            ./usr/share/metainfo/quorvin.metainfo.xml ./usr/share/doc/quorvin/changelog.gz \
            ./usr/share/man/man6/quorvin.6.gz ./usr/share/man/man6/quorvin-run.6.gz; do
  grep -q " $path\$" "$work/contents.txt" || fail "the package lacks $path"
done

IFS=',' read -r -a catalogs <<<"$languages"
for lang in "${catalogs[@]}"; do
  grep -q " ./usr/share/locale/$lang/LC_MESSAGES/quorvin.mo\$" "$work/contents.txt" ||
    fail "the package lacks the $lang catalog /usr/share/locale/$lang/LC_MESSAGES/quorvin.mo"
done

# The commands lead to the executables inside the package.
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
for exe in quorvin quorvin-run; do
  [ -L "$root/usr/$commands/$exe" ] || fail "the package lacks the command /usr/$commands/$exe"
  [ "$(readlink -f "$root/usr/$commands/$exe")" = "$(readlink -f "$root/usr/$private/$exe")" ] ||
    fail "/usr/$commands/$exe does not lead to /usr/$private/$exe"
done

# The changelog and the software centres' release list both have an entry for this version.
version=$(sed -n 's/^ Version: //p' "$work/info.txt")
[ -n "$version" ] || fail "the package has no version"
gzip -dc "$root/usr/share/doc/quorvin/changelog.gz" 2>/dev/null | head -n 1 |
  grep -q "^quorvin ($version) " || fail "the changelog's latest entry is not for $version"
grep -o '<release version="[^"]*"' "$root/usr/share/metainfo/quorvin.metainfo.xml" 2>/dev/null |
  head -n 1 | grep -qxF "<release version=\"$version\"" ||
  fail "the metainfo's latest release is not $version"

# lintian: no error, no warning (remarks, pedantic and experimental tags are fine).
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>"$work/lintian.err"
  status=$?
  if [ $status -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.txt"; then
    cat "$work/lintian.txt" "$work/lintian.err"
    fail "lintian: status $status"
  fi
else
  fail "lintian is missing"
fi

[ $failures -eq 0 ] || { cat "$work/info.txt"; exit 1; }
echo "built ${deb##*/}"
