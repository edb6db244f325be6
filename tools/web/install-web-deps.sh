#!/usr/bin/env bash
# Installs the browser build's Debian packages (packages.txt) that are missing, and adds source
# entries (deb-src) for the suites the machine already uses, so `apt-get source` can fetch the
# libraries' Debian sources. Does nothing when all is there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
export DEBIAN_FRONTEND=noninteractive
updated=0

# 1. Source entries: the same mirrors and suites as the binary entries, Types deb-src.
src_list=/etc/apt/sources.list.d/gomoku-web-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas of Debian's own archive only, their Types turned into deb-src.
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /URIs:[^\n]*debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^ ]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      while read -r line; do echo "$line"; done >"$tmp.list" || true
  fi
  [ -s "$tmp" ] && as_root install -m 644 "$tmp" "$src_list"
  [ -s "$tmp.list" ] && as_root install -m 644 "$tmp.list" "${src_list%.sources}.list"
  rm -f "$tmp" "$tmp.list"
  as_root apt-get update -qq
  updated=1
fi

# 2. Packages.
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install-web-deps: installing ${missing[*]}"
[ $updated -eq 1 ] || as_root apt-get update -qq
as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
