#!/usr/bin/env bash
# Subsets Debian's Quicksand (a rounded, friendly sans) to what the game writes and a player
# may type: Basic Latin, the Czech and Slovak letters (and German umlauts), digits,
# punctuation; and copies its licence beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
src=/usr/share/fonts/truetype/quicksand
out="$root/assets/Fonts"
mkdir -p "$out"

# Basic Latin, no-break space, ÁÄÉÍÓÔÖÚÜÝß áäéíóôöúüý, ČčĎď ĚěĹĺĽľŇňŔŕŘřŠšŤťŮůŽž,
# the times sign, typographic quotes, dashes, ellipsis, bullet and the euro sign.
unicodes="U+0020-007E,U+00A0,U+00C1,U+00C4,U+00C9,U+00CD,U+00D3,U+00D4,U+00D6,U+00DA,U+00DC,U+00DD,U+00DF"
unicodes+=",U+00E1,U+00E4,U+00E9,U+00ED,U+00F3,U+00F4,U+00F6,U+00FA,U+00FC,U+00FD"
unicodes+=",U+010C-010F,U+011A-011B,U+0139-013A,U+013D-013E,U+0147-0148,U+0154-0155,U+0158-0161"
unicodes+=",U+0164-0165,U+016E-016F,U+017D-017E"
unicodes+=",U+00D7,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC"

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
