#!/usr/bin/env bash
# Installs the Debian packages Quorvin needs to build, test and run; skips what is there.
set -euo pipefail
packages=(
  cmake g++ pkg-config make python3
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsdl2-dev libsdl2-mixer-dev
  libgif-dev libwebp-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick fonts-dejavu-core xdotool openbox
  locales
  clang-14 libclang-rt-14-dev clang-format-14
  dpkg-dev desktop-file-utils appstream lintian man-db
  valgrind
  gettext qt6-translations-l10n
)
# One query for them all: a package is there when dpkg has it installed ("ii"); one it does
# not know at all is missing as well.
declare -A installed=()
while read -r name status; do
  if [ "$status" = ii ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  if [ -z "${installed[$p]:-}" ]; then missing+=("$p"); fi
done
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
# The arena file tests write and read files under a locale with a decimal comma.
ensure_comma_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
  fi
}
if [ ${#missing[@]} -eq 0 ]; then
  ensure_comma_locale
  exit 0
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
ensure_comma_locale
