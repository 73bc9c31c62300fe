#!/usr/bin/python3
"""Drafts a level's pixel grid from its vector subject (subjects.py).

Not part of generate.sh: the grids in levels/ are the sources of the level images
and were touched up by hand after drafting. Run it to start a new level:
    draft_level.py NAME > tools/assets/levels/NAME.txt"""
import io
import subprocess
import sys

from PIL import Image

import subjects

SUPERSAMPLE = 12


def draft(name):
    builder, size = subjects.SUBJECTS[name]
    palette, _ = builder()
    # The subject fills all but a one-cell border, which the outline pass may use.
    inner = size - 2
    big = inner * SUPERSAMPLE
    svg = subjects.flat_svg(name, big, outline_width=0)
    png = subprocess.run(["rsvg-convert", "-f", "png"], input=svg.encode(), capture_output=True,
                         check=True).stdout
    image = Image.open(io.BytesIO(png)).convert("RGBA")
    keys = list(palette)
    rgb = [tuple(int(palette[k][i:i + 2], 16) for i in (1, 3, 5)) for k in keys]
    chars = legend_chars(keys)
    rows = [["."] * size for _ in range(size)]
    for cy in range(inner):
        for cx in range(inner):
            votes = {}
            for y in range(cy * SUPERSAMPLE, (cy + 1) * SUPERSAMPLE):
                for x in range(cx * SUPERSAMPLE, (cx + 1) * SUPERSAMPLE):
                    r, g, b, a = image.getpixel((x, y))
                    if a < 128:
                        votes["."] = votes.get(".", 0) + 1
                        continue
                    best = min(range(len(keys)),
                               key=lambda i: sum((p - q) ** 2 for p, q in zip((r, g, b), rgb[i])))
                    votes[chars[best]] = votes.get(chars[best], 0) + 1
            rows[cy + 1][cx + 1] = max(votes, key=votes.get)
    add_outline(rows, chars[keys.index(subjects.OUTLINE)])
    rows = ["".join(r) for r in rows]
    out = [f"# {name}", "palette"]
    out += [f"{chars[i]} {palette[k]}FF {k}" for i, k in enumerate(keys)]
    out += ["grid", *rows]
    return "\n".join(out) + "\n"


def add_outline(rows, outline):
    """Every hole that touches a painted cell along a side becomes outline."""
    size = len(rows)
    filled = [[c != "." for c in r] for r in rows]
    for y in range(size):
        for x in range(size):
            if filled[y][x]:
                continue
            near = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            if any(0 <= nx < size and 0 <= ny < size and filled[ny][nx] and rows[ny][nx] != outline
                   for nx, ny in near):
                rows[y][x] = outline


def legend_chars(keys):
    chars, used = [], {"."}
    for k in keys:
        c = next(ch for ch in k.lower() + "abcdefghijklmnopqrstuvwxyz" if ch not in used)
        used.add(c)
        chars.append(c)
    return chars


if __name__ == "__main__":
    sys.stdout.write(draft(sys.argv[1]))
