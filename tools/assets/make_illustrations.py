#!/usr/bin/python3
"""Draws each level's illustration (assets/Images/Illustrations/<name>.png).

The subject is the one the level's pixel grid was drafted from (subjects.py), now
with shading, outlines and a scene behind it; it stands where the child painted it,
so the board dissolves into the picture in place."""
import pathlib
import random
import sys

import subjects
import svgkit
from svgkit import darker, lighter

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets/Images/Illustrations"
SIZE = 768


def gradients(palette):
    defs = []
    for key, colour in palette.items():
        defs.append(
            f'<linearGradient id="g_{key}" x1="0.2" y1="0" x2="0.8" y2="1">'
            f'<stop offset="0" stop-color="{lighter(colour, 0.35)}"/>'
            f'<stop offset="0.45" stop-color="{colour}"/>'
            f'<stop offset="1" stop-color="{darker(colour, 0.22)}"/></linearGradient>')
    return "".join(defs)


def shaded_subject(name):
    palette, shapes = subjects.SUBJECTS[name][0]()
    outline = palette[subjects.OUTLINE]
    parts = []
    for element, outlined in shapes:
        element = element.replace('fill="none"', 'fill="none "')  # keep stroke-only lines unfilled
        for key, colour in palette.items():
            element = element.replace(f'fill="@{key}"', f'fill="url(#g_{key})"')
            element = element.replace(f'stroke="@{key}"', f'stroke="{colour}"')
        if outlined:
            element = element.replace("/>", f' stroke="{outline}" stroke-width="1.3" '
                                             f'stroke-linejoin="round"/>', 1)
        parts.append(element)
    return gradients(palette), "".join(parts)


def night_scene(seed):
    rnd = random.Random(seed)
    stars = "".join(
        f'<circle cx="{rnd.uniform(2, 98):.1f}" cy="{rnd.uniform(2, 45):.1f}" '
        f'r="{rnd.uniform(0.3, 0.8):.2f}" fill="#FFF7D6" opacity="{rnd.uniform(0.5, 1):.2f}"/>'
        for _ in range(40))
    plants = "".join(strawberry_plant(x, 90 + rnd.uniform(-2, 3), rnd.uniform(0.8, 1.1))
                     for x in (8, 28, 72, 92))
    return (
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#28285E"/><stop offset="0.6" stop-color="#5B4E9A"/>'
        '<stop offset="1" stop-color="#9A7FC2"/></linearGradient>'
        '<radialGradient id="moonglow"><stop offset="0" stop-color="#FFF6C8" stop-opacity="0.7"/>'
        '<stop offset="1" stop-color="#FFF6C8" stop-opacity="0"/></radialGradient>'
        '<linearGradient id="hill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5FA86A"/>'
        '<stop offset="1" stop-color="#2F6E4C"/></linearGradient></defs>'
        '<rect width="100" height="100" fill="url(#sky)"/>' + stars +
        '<circle cx="82" cy="16" r="14" fill="url(#moonglow)"/>'
        '<circle cx="82" cy="16" r="7" fill="#FFF3B8"/><circle cx="85" cy="14" r="6" fill="#F3E39A" opacity="0.35"/>'
        + fence("#8C6BA8", "#6E5290") +
        '<path d="M0 74 C25 66 45 70 60 72 C78 74 90 68 100 70 L100 100 L0 100 Z" fill="url(#hill)"/>'
        + plants)


def day_scene(seed):
    rnd = random.Random(seed)
    flags = "".join(
        f'<path d="M{x} {10 + 3 * abs((x - 50) / 50)} l4 0 l-2 6 Z" fill="{c}"/>'
        for x, c in zip(range(4, 100, 8), ["#F28A2E", "#E5384A", "#FFD23F", "#5DBB4C", "#4F8FD9", "#B07FE0"] * 3))
    flowers = "".join(flower(rnd.uniform(3, 97), rnd.uniform(86, 98), rnd.choice(
        ["#F7A8C8", "#FFFFFF", "#FFD23F", "#B07FE0"])) for _ in range(14))
    return (
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#7CC8F2"/><stop offset="1" stop-color="#D8F1FF"/></linearGradient>'
        '<radialGradient id="sun"><stop offset="0" stop-color="#FFF4B0"/><stop offset="0.5" stop-color="#FFD84A"/>'
        '<stop offset="1" stop-color="#FFD84A" stop-opacity="0"/></radialGradient>'
        '<linearGradient id="hill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8FD97A"/>'
        '<stop offset="1" stop-color="#4FAE5A"/></linearGradient></defs>'
        '<rect width="100" height="100" fill="url(#sky)"/>'
        '<circle cx="14" cy="18" r="14" fill="url(#sun)"/>'
        + cloud(70, 20, 1.0) + cloud(38, 30, 0.7) +
        '<path d="M0 9 Q50 17 100 9" fill="none" stroke="#FFFFFF" stroke-width="0.6"/>' + flags +
        '<path d="M0 76 C30 68 60 72 100 70 L100 100 L0 100 Z" fill="url(#hill)"/>' + flowers)


def fence(light, dark):
    boards = "".join(f'<rect x="{x}" y="58" width="5" height="20" rx="2.5" fill="{light}" '
                     f'stroke="{dark}" stroke-width="0.6"/>' for x in range(-2, 102, 8))
    return (f'<rect x="0" y="63" width="100" height="3" fill="{dark}"/>'
            f'<rect x="0" y="71" width="100" height="3" fill="{dark}"/>' + boards)


def strawberry_plant(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            '<path d="M0 0 C-6 -2 -8 -8 -3 -9 C-2 -6 -1 -3 0 0 C1 -3 2 -6 3 -9 C8 -8 6 -2 0 0 Z" fill="#3F9A4E"/>'
            '<path d="M-5 -1 C-9 -3 -9 -6 -7 -7 C-6 -5 -5 -3 -5 -1 Z" fill="#55B661"/>'
            '<circle cx="4" cy="-1" r="1.6" fill="#6FBF5A" opacity="0.8"/></g>')


def flower(x, y, colour):
    petals = "".join(f'<circle cx="{x + dx:.2f}" cy="{y + dy:.2f}" r="1.1" fill="{colour}"/>'
                     for dx, dy in ((1.2, 0), (-1.2, 0), (0, 1.2), (0, -1.2)))
    return petals + f'<circle cx="{x:.2f}" cy="{y:.2f}" r="0.8" fill="#F6B93B"/>'


def cloud(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})" fill="#FFFFFF" opacity="0.9">'
            '<circle cx="0" cy="0" r="5"/><circle cx="6" cy="-2" r="6"/><circle cx="12" cy="0" r="5"/>'
            '<rect x="0" y="0" width="12" height="5"/></g>')


def illustration(name):
    size = subjects.SUBJECTS[name][1]
    scene = day_scene(name) if name.startswith("bonus") else night_scene(name)
    defs, body = shaded_subject(name)
    # The grid leaves a one-cell border around the subject: match it.
    cell = 100 / size
    scale = (size - 2) / size
    place = f'translate({cell:.4f} {cell:.4f}) scale({scale:.5f})'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">{scene}<defs>{defs}'
            '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur stdDeviation="1.2"/></filter></defs>'
            f'<ellipse cx="50" cy="97" rx="36" ry="3.5" fill="#1E2A22" opacity="0.35" filter="url(#soft)"/>'
            f'<g transform="{place}">{body}</g>'
            '<rect x="0.6" y="0.6" width="98.8" height="98.8" rx="3" fill="none" stroke="#FFFFFF" '
            'stroke-opacity="0.5" stroke-width="1.2"/></svg>')


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name in subjects.SUBJECTS:
        image = svgkit.render(illustration(name), SIZE)
        svgkit.save_png(image, OUT / f"{name}.png", colours=192)
    print(f"illustrations: {len(subjects.SUBJECTS)} images", file=sys.stderr)


if __name__ == "__main__":
    main()
