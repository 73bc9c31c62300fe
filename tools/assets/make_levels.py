#!/usr/bin/python3
"""Turns the level grids in tools/assets/levels/*.txt into assets/Images/<name>.png.

A grid file: "#" comment lines, then "palette" and one line per colour
("<char> #RRGGBBAA <label>"), then "grid" and the rows, top row first. "." is a
hole (a fully transparent pixel: no square on the board)."""
import pathlib
import sys

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = pathlib.Path(__file__).resolve().parent / "levels"
OUT = ROOT / "assets/Images"


def parse(path):
    palette, rows, section = {".": (0, 0, 0, 0)}, [], None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line in ("palette", "grid"):
            section = line
        elif section == "palette":
            char, colour = line.split()[:2]
            if len(char) != 1 or char in palette or len(colour) != 9:
                raise ValueError(f"{path}:{number}: bad palette line")
            palette[char] = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5, 7))
        elif section == "grid":
            rows.append(line)
        else:
            raise ValueError(f"{path}:{number}: text before 'palette'")
    size = len(rows)
    if not 16 <= size <= 32 or any(len(r) != size for r in rows):
        raise ValueError(f"{path}: the grid must be square, 16 to 32 cells a side")
    unknown = {c for r in rows for c in r} - set(palette)
    if unknown:
        raise ValueError(f"{path}: characters not in the palette: {''.join(sorted(unknown))}")
    colours = {palette[c] for r in rows for c in r if c != "."}
    if len(set(colours)) != len(colours) or not 4 <= len(colours) <= 10:
        raise ValueError(f"{path}: {len(colours)} colours used; a level needs 4 to 10")
    if any(a == 0 for *_, a in colours):
        raise ValueError(f"{path}: a painted colour must not be fully transparent")
    return palette, rows


def render(palette, rows):
    size = len(rows)
    image = Image.new("RGBA", (size, size))
    image.putdata([palette[c] for r in rows for c in r])
    return image


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    sources = sorted(SOURCES.glob("*.txt"))
    for source in sources:
        palette, rows = parse(source)
        # No text chunks, no time stamp: the same grid gives the same bytes.
        render(palette, rows).save(OUT / (source.stem + ".png"), optimize=True)
    print(f"levels: {len(sources)} images", file=sys.stderr)


if __name__ == "__main__":
    main()
