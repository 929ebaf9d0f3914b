#!/bin/bash
# Makes a challenge pack file (.qvp) of the challenge files (*.qvc) of a folder, in the order
# of their names: make-pack.sh FOLDER OUT.qvp TITLE [AUTHOR] [LICENCE]
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: make-pack.sh FOLDER OUT.qvp TITLE [AUTHOR] [LICENCE]" >&2
  exit 2
fi
folder=$1 out=$2 title=$3 author=${4:-} licence=${5:-}
shopt -s nullglob
files=("$folder"/*.qvc)
if [ ${#files[@]} -eq 0 ]; then
  echo "make-pack.sh: $folder holds no challenge files" >&2
  exit 2
fi
tmp=$(mktemp "$out.XXXXXX")
trap 'rm -f "$tmp"' EXIT
text="Quorvin pack 1"$'\n'"title $title"$'\n'
if [ -n "$author" ]; then text+="author $author"$'\n'; fi
if [ -n "$licence" ]; then text+="licence $licence"$'\n'; fi
for f in "${files[@]}"; do text+="order $(basename "$f")"$'\n'; done
{
  printf 'Quorvin pack file 1\n'
  printf 'pack %d\n%s\n' "$(printf '%s' "$text" | wc -c)" "$text"
  for f in "${files[@]}"; do
    printf 'challenge %s %d\n' "$(basename "$f")" "$(wc -c < "$f")"
    cat "$f"
    printf '\n'
  done
} > "$tmp"
chmod "$(printf %o $((0666 & ~0$(umask))))" "$tmp"
mv "$tmp" "$out"
trap - EXIT
