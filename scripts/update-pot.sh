#!/usr/bin/env bash
# Writes the message template po/quorvin.pot (or the file given) from the sources' wrapped
# texts and from the texts outside the sources (the shipped challenges, help's contents).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/po/quorvin.pot}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"
export LC_ALL=C
find src -name '*.cpp' -o -name '*.h' | sort >"$work/files"
xgettext --language=C++ --from-code=UTF-8 --keyword --keyword=Tr --keyword=TrIn:1c,2 \
  --keyword=TrArgs:1 --keyword=QV_TR_MARK --keyword=Announce:1 \
  --flag=Tr:1:no-c-format --flag=TrIn:2:no-c-format --flag=TrArgs:1:no-c-format \
  --flag=QV_TR_MARK:1:no-c-format --flag=Announce:1:no-c-format \
  --add-comments=TRANSLATORS: --add-location=file --package-name=quorvin --msgid-bugs-address="" \
  --files-from="$work/files" --output="$work/sources.pot" 2>"$work/xgettext.err" ||
  { cat "$work/xgettext.err" >&2; exit 1; }
# The template names no address for reports on its texts: xgettext's reminder is left out.
grep -v -e 'msgid-bugs-address' -e 'Makevars' -e 'MSGID_BUGS_ADDRESS' -e 'specify an --msgid' \
  "$work/xgettext.err" >&2 || true
python3 scripts/extract-texts.py "$root" "$work/data.pot"
msgcat --use-first --add-location=file --output-file="$work/all.pot" "$work/sources.pot" "$work/data.pot"
mv "$work/all.pot" "$out"
