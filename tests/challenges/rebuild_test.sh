#!/usr/bin/env bash
# The challenge files are what challenges/build.sh makes of the sketches, byte for byte: the
# set is rebuilt into a scratch folder and compared with the files in challenges/.
# usage: rebuild_test.sh SOURCE_DIR
set -eu
root=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bash "$root/challenges/build.sh" "$tmp"
status=0
for built in "$tmp"/*.qvc; do
  name=$(basename "$built")
  if ! cmp -s "$built" "$root/challenges/$name"; then
    echo "FAIL: challenges/$name is not what build.sh makes of its sketch"; status=1
  fi
done
for kept in "$root"/challenges/*.qvc; do
  [ -e "$tmp/$(basename "$kept")" ] || { echo "FAIL: challenges/$(basename "$kept") has no sketch"; status=1; }
done
[ $status = 0 ] && echo "ok: $(ls "$tmp" | wc -l) challenges rebuilt the same"
exit $status
