#!/usr/bin/env bash
# The committed message template is the one the sources make: a text wrapped for translation
# and missing from po/quorvin.pot (or one left there after it went) fails, until
# scripts/update-pot.sh is run. The creation date is not compared.
# usage: check_template.sh SOURCE_ROOT
set -euo pipefail
root="$1"
fresh="$(mktemp)"
trap 'rm -f "$fresh"' EXIT
"$root/scripts/update-pot.sh" "$fresh" 2>/dev/null
if ! diff -u -I '^"POT-Creation-Date: ' "$root/po/quorvin.pot" "$fresh"; then
  echo "po/quorvin.pot is out of date: run scripts/update-pot.sh"
  exit 1
fi
