#!/usr/bin/python3
"""Draws the web app's home-screen icons (web/page/icons/): a magnifying glass over a few coloured
pixels on the game's cream, in the UI palette, with the margin a maskable icon needs."""
import pathlib

import svgkit

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "web/page/icons"

INK = "#4A3B52"
CREAM = "#F6ECD9"
PIXELS = ["#FFC247", "#6EC1E4", "#7BCB5A", "#F7A0B8"]


def icon(size):
    # Drawn on a 100-unit square; the glass stays inside the central 80 % (the maskable safe zone).
    cells = "".join(f'<rect x="{30 + 13 * (i % 2)}" y="{28 + 13 * (i // 2)}" width="13" height="13" fill="{c}"/>'
                    for i, c in enumerate(PIXELS))
    body = (f'<rect width="100" height="100" fill="{CREAM}"/>'
            f'<clipPath id="lens"><circle cx="43" cy="41" r="20"/></clipPath>'
            f'<circle cx="43" cy="41" r="20" fill="#FFF8EC"/><g clip-path="url(#lens)">{cells}</g>'
            f'<circle cx="43" cy="41" r="20" fill="none" stroke="{INK}" stroke-width="6"/>'
            f'<rect x="58" y="58" width="26" height="10" rx="5" fill="{INK}" transform="rotate(45 58 58)"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 100 100">'
            f'{body}</svg>')


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        svgkit.save_png(svgkit.render_native(icon(size)), OUT / f"icon-{size}.png", colours=64)


if __name__ == "__main__":
    main()
