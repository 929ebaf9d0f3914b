#!/usr/bin/env bash
# Every C++ file of the project is formatted as .clang-format says: lists the files that are
# not and exits 1. `scripts/format.sh` formats them.
set -u
root=$1
format=$(command -v clang-format-14 || command -v clang-format) || { echo "clang-format is missing"; exit 1; }
cd "$root" || exit 1
bad=0
while IFS= read -r -d '' f; do
  if ! "$format" --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f"
    bad=1
  fi
done < <(find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ "$bad" -eq 0 ] && echo "format: every C++ file follows .clang-format"
exit "$bad"
