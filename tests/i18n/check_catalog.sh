#!/usr/bin/env bash
# Checks a language's catalog against the message template: it compiles without a fault
# (msgfmt --check), its statistics name every message translated and none fuzzy, and every
# text of the template has its translation (msgcmp).
# usage: check_catalog.sh LL.po TEMPLATE.pot
set -euo pipefail
po="$1"
pot="$2"
stats="$(LC_ALL=C msgfmt --check --statistics --output-file=/dev/null "$po" 2>&1)" || {
  echo "$stats"
  exit 1
}
echo "$po: $stats"
if ! grep -Eq '^[0-9]+ translated messages?\.$' <<<"$stats"; then
  echo "$po: not every message is translated, or one is fuzzy"
  exit 1
fi
if ! LC_ALL=C msgcmp "$po" "$pot"; then
  echo "$po: a text of the template has no translation"
  exit 1
fi
