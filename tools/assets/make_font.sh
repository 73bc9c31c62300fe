#!/usr/bin/env bash
# Subsets Debian's Quicksand (a rounded, friendly sans) to Latin + Czech + digits +
# punctuation and copies its licence beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
src=/usr/share/fonts/truetype/quicksand
out="$root/assets/Fonts"
mkdir -p "$out"

# Basic Latin, Latin-1, Latin Extended-A (all Czech letters), typographic quotes,
# dashes, ellipsis, bullet and the euro sign.
unicodes="U+0020-007E,U+00A0-00FF,U+0100-017F,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC"

for weight in Bold Medium; do
  pyftsubset "$src/Quicksand-$weight.ttf" \
    --unicodes="$unicodes" \
    --layout-features='kern,liga' \
    --no-hinting --desubroutinize \
    --name-IDs='*' --name-languages='*' \
    --output-file="$out/Quicksand-$weight.ttf"
done

# The font is under the SIL Open Font License 1.1; Debian's copyright file carries its full text.
cp /usr/share/doc/fonts-quicksand/copyright "$out/Quicksand-LICENSE.txt"
