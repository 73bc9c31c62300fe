#!/usr/bin/env bash
# Regenerates every game asset under assets/ from the sources in tools/assets/.
# Deterministic: the same tool versions give the same bytes (see README.md).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
py=/usr/bin/python3
export PYTHONHASHSEED=0 LC_ALL=C.UTF-8

"$py" "$here/make_levels.py"
"$py" "$here/make_illustrations.py"
"$py" "$here/make_ui.py"
"$py" "$here/make_web_icons.py"
"$py" "$here/make_narration.py"
"$py" "$here/make_sounds.py"
"$py" "$here/make_music.py"
bash "$here/make_font.sh"
"$py" "$here/check.py"
echo "assets: all generated" >&2
