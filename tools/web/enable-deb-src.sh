#!/usr/bin/env bash
# Makes Debian's source packages reachable to `apt-get source`: adds a deb-src entry for every
# suite Debian's own binary entries use (third-party lists may have no sources to offer).
# Does nothing when the sources are already known.
set -euo pipefail

probe_package=${1:-libsdl2}
apt-get source --print-uris -qq "$probe_package" >/dev/null 2>&1 && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

target=/etc/apt/sources.list.d/pixel-detective-src.sources
if [ ! -e "$target" ]; then
  entries=$(
    # deb822 files: copy every stanza that lists binary packages, as a source stanza.
    for f in /etc/apt/sources.list.d/debian.sources; do
      [ -e "$f" ] || continue
      awk 'BEGIN { RS = ""; ORS = "\n\n" }
           /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && !/(^|\n)Types:[^\n]*deb-src/ && !/(^|\n)Enabled:[ \t]*no/ {
             sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
    done
    # One-line lists: the same, written as deb822 stanzas.
    for f in /etc/apt/sources.list; do
      [ -e "$f" ] || continue
      awk '$1 == "deb" {
             opts = ""; i = 2
             if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
             uri = $i; suite = $(i + 1); comps = ""
             for (j = i + 2; j <= NF; j++) comps = comps " " $j
             printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n", uri, suite, comps
             if (opts ~ /signed-by=/) { match(opts, /signed-by=[^] ]+/); printf "Signed-By: %s\n", substr(opts, RSTART + 10, RLENGTH - 10) }
             printf "\n" }' "$f"
    done
  )
  if [ -z "$entries" ]; then
    echo "enable-deb-src: no binary package sources found to mirror as deb-src" >&2
    exit 1
  fi
  printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$target" >/dev/null
fi
"${sudo_cmd[@]}" apt-get update -qq
apt-get source --print-uris -qq "$probe_package" >/dev/null
