#!/usr/bin/python3
"""Draws the UI art (assets/Images/UI/) as SVG and renders it with rsvg-convert.

One palette for everything: warm yellow buttons, sky-blue secondaries, cream panels,
a dark plum ink for outlines and glyphs, all with rounded shapes."""
import pathlib
import random
import sys

import make_illustrations as ill
import subjects
import svgkit
from svgkit import darker, lighter

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets/Images/UI"

INK = "#4A3B52"
PRIMARY = "#FFC247"
SECONDARY = "#6EC1E4"
SUCCESS = "#7BCB5A"
CREAM = "#FFF8EC"
GOLD = "#F2B84B"
PINK = "#F7A0B8"


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def vertical(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


# ---- buttons and panels (nine-slice) ------------------------------------------------

def pill_button(colour, pressed):
    """320 x 128: a rounded button on a darker lip; pressed sinks onto the lip."""
    w, h, r, lip = 320, 128, 40, 12
    top = lip if pressed else 0
    face_h = h - lip - 4
    body = (f'<rect x="4" y="{lip + 2}" width="{w - 8}" height="{face_h}" rx="{r}" fill="{darker(colour, 0.28)}"/>'
            f'<rect x="4" y="{top + 2}" width="{w - 8}" height="{face_h}" rx="{r}" fill="url(#face)" '
            f'stroke="{darker(colour, 0.35)}" stroke-width="4"/>'
            f'<rect x="22" y="{top + 10}" width="{w - 44}" height="{face_h * 0.26:.1f}" rx="{face_h * 0.13:.1f}" '
            f'fill="#FFFFFF" opacity="{0.18 if pressed else 0.35}"/>')
    face = darker(colour, 0.08) if pressed else colour
    return svg(w, h, body, vertical("face", lighter(face, 0.25), face))


def round_button(colour, pressed):
    """160 x 168: a round button on a lip, for icons."""
    w, h, lip = 160, 168, 10
    top = lip if pressed else 0
    face = darker(colour, 0.08) if pressed else colour
    body = (f'<circle cx="80" cy="{84 + lip / 2 + 2}" r="74" fill="{darker(colour, 0.28)}"/>'
            f'<circle cx="80" cy="{80 - lip / 2 + top + 2}" r="74" fill="url(#face)" '
            f'stroke="{darker(colour, 0.35)}" stroke-width="4"/>'
            f'<ellipse cx="80" cy="{40 - lip / 2 + top + 2}" rx="46" ry="18" fill="#FFFFFF" '
            f'opacity="{0.18 if pressed else 0.35}"/>')
    return svg(w, h, body, vertical("face", lighter(face, 0.25), face))


def dialog_panel():
    """480 x 360 cream panel with a golden rim and a soft shadow."""
    w, h = 480, 360
    body = (f'<rect x="10" y="18" width="{w - 20}" height="{h - 24}" rx="56" fill="{INK}" opacity="0.25"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 22}" rx="52" fill="{GOLD}" '
            f'stroke="{darker(GOLD, 0.3)}" stroke-width="4"/>'
            f'<rect x="22" y="22" width="{w - 44}" height="{h - 54}" rx="38" fill="url(#cream)"/>')
    return svg(w, h, body, vertical("cream", "#FFFFFF", CREAM))


def header_panel():
    """480 x 120 ribbon for titles over panels."""
    w, h = 480, 120
    body = (f'<rect x="6" y="14" width="{w - 12}" height="{h - 20}" rx="40" fill="{darker(PINK, 0.3)}"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 20}" rx="40" fill="url(#pink)" '
            f'stroke="{darker(PINK, 0.35)}" stroke-width="4"/>')
    return svg(w, h, body, vertical("pink", lighter(PINK, 0.3), PINK))


# ---- small pieces -----------------------------------------------------------------

def selection_frame():
    """160 x 160 ring drawn around the selected colour button."""
    body = (f'<rect x="8" y="8" width="144" height="144" rx="36" fill="none" stroke="{INK}" stroke-width="14"/>'
            f'<rect x="8" y="8" width="144" height="144" rx="36" fill="none" stroke="#FFFFFF" stroke-width="6"/>')
    return svg(160, 160, body)


def swatch():
    """128 x 128 white rounded square, tinted with a colour by the game."""
    body = '<rect x="4" y="4" width="120" height="120" rx="30" fill="#FFFFFF"/>'
    return svg(128, 128, body)


def cell():
    """64 x 64 board square, white so the game can tint it; a fine darker rim keeps squares apart
    and keeps a white or near-white painted square visible on a light board background."""
    body = ('<rect x="0" y="0" width="64" height="64" fill="#FFFFFF"/>'
            '<rect x="1.5" y="1.5" width="61" height="61" rx="6" fill="none" stroke="#000000" '
            'stroke-opacity="0.24" stroke-width="3"/>')
    return svg(64, 64, body)


def level_tile(finished):
    """240 x 240 look of a level button: a frame around the level's place. The game draws the
    level's own picture in the window (its portrait once painted, its silhouette before), so the
    window stays plain."""
    frame_colour = SUCCESS if finished else SECONDARY
    body = (f'<rect x="8" y="16" width="224" height="220" rx="40" fill="{darker(frame_colour, 0.3)}"/>'
            f'<rect x="8" y="8" width="224" height="220" rx="40" fill="{frame_colour}" '
            f'stroke="{darker(frame_colour, 0.35)}" stroke-width="4"/>'
            f'<rect x="28" y="28" width="184" height="180" rx="26" fill="{CREAM}"/>')
    return svg(240, 240, body)


def focus_ring():
    """120 x 120 frame around the control the keyboard is on: ink outside, white inside, so it
    shows on light and dark faces alike; drawn nine-sliced (30 px corners)."""
    body = (f'<rect x="4" y="4" width="112" height="112" rx="30" fill="none" stroke="{INK}" stroke-width="7"/>'
            '<rect x="10" y="10" width="100" height="100" rx="25" fill="none" stroke="#FFFFFF" stroke-width="4"/>')
    return svg(120, 120, body)


def level_tick():
    """96 x 96 green tick badge over a finished level's portrait."""
    body = (f'<circle cx="48" cy="48" r="40" fill="{SUCCESS}" stroke="#FFFFFF" stroke-width="8"/>'
            '<path d="M26 50 L42 66 L72 32" fill="none" stroke="#FFFFFF" stroke-width="14" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(96, 96, body)


# ---- icons (128 x 128, plum glyphs with a white halo, for the round buttons) -----------

def icon(glyph):
    halo = glyph.replace("@c", "#FFFFFF").replace("@w", "22")
    ink = glyph.replace("@c", INK).replace("@w", "12")
    return svg(128, 128, f'<g opacity="0.9">{halo}</g>{ink}')


def stroke_path(d, extra=""):
    return (f'<path d="{d}" fill="none" stroke="@c" stroke-width="@w" stroke-linecap="round" '
            f'stroke-linejoin="round" {extra}/>')


ICONS = {
    "icon_zoom_in": stroke_path("M54 24 A30 30 0 1 0 54.1 24 M54 40 L54 68 M40 54 L68 54 M76 76 L104 104"),
    "icon_zoom_out": stroke_path("M54 24 A30 30 0 1 0 54.1 24 M40 54 L68 54 M76 76 L104 104"),
    "icon_fullscreen": stroke_path("M24 48 L24 24 L48 24 M80 24 L104 24 L104 48 M104 80 L104 104 L80 104 "
                                   "M48 104 L24 104 L24 80"),
    "icon_back": stroke_path("M72 28 L36 64 L72 100 M40 64 L100 64"),
    "icon_home": stroke_path("M20 62 L64 24 L108 62 M34 52 L34 104 L94 104 L94 52 M56 104 L56 78 L72 78 L72 104"),
    "icon_options": stroke_path("M64 40 A24 24 0 1 0 64.1 40 M64 18 L64 30 M64 98 L64 110 M18 64 L30 64 "
                                "M98 64 L110 64 M31 31 L40 40 M88 88 L97 97 M97 31 L88 40 M40 88 L31 97"),
    "icon_close": stroke_path("M34 34 L94 94 M94 34 L34 94"),
    "icon_sound_on": stroke_path("M22 50 L42 50 L66 30 L66 98 L42 78 L22 78 Z M82 48 C92 58 92 70 82 80 "
                                 "M94 36 C110 52 110 76 94 92"),
    "icon_music_on": stroke_path("M48 92 L48 30 L100 20 L100 82 M48 44 L100 34") +
    '<circle cx="36" cy="94" r="14" fill="@c"/><circle cx="88" cy="84" r="14" fill="@c"/>',
    "icon_music_off": stroke_path("M48 92 L48 30 L100 20 L100 82 M48 44 L100 34 M20 20 L108 108") +
    '<circle cx="36" cy="94" r="14" fill="@c"/><circle cx="88" cy="84" r="14" fill="@c"/>',
    "icon_sound_off": stroke_path("M22 50 L42 50 L66 30 L66 98 L42 78 L22 78 Z M84 50 L108 78 M108 50 L84 78"),
    # Playing by shape: a circle, a triangle and a star; off, crossed out.
    "icon_shapes_on": stroke_path("M40 22 A18 18 0 1 0 40.1 22 M88 22 L106 56 L70 56 Z M64 74 L70 90 L88 90 L74 100 L80 116 "
                                 "L64 106 L48 116 L54 100 L40 90 L58 90 Z"),
    "icon_shapes_off": stroke_path("M40 22 A18 18 0 1 0 40.1 22 M88 22 L106 56 L70 56 Z M64 74 L70 90 L88 90 L74 100 L80 116 "
                                 "L64 106 L48 116 L54 100 L40 90 L58 90 Z") + stroke_path("M20 20 L108 108"),
    "icon_find": stroke_path("M54 24 A30 30 0 1 0 54.1 24 M76 76 L104 104")
    + '<circle cx="54" cy="54" r="8" fill="@c"/>',
    "icon_brush": stroke_path("M100 22 L60 66") + stroke_path(
        "M58 68 C44 62 32 72 32 86 C32 98 24 104 18 106 C40 112 66 104 66 84 C66 78 62 72 58 68 Z"),
    "icon_bucket": stroke_path("M26 50 L40 106 L88 106 L102 50 Z M26 50 C26 36 102 36 102 50 "
                               "M44 44 C44 14 84 14 84 44") + stroke_path("M102 58 C114 70 114 84 106 90"),
}


def tool_icon_filled(name):
    """Brush and bucket also come in colour, for the tool buttons of the palette."""
    if name == "icon_brush":
        body = (f'<path d="M100 22 L62 64" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                f'<path d="M100 22 L62 64" stroke="#C98A4B" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M58 68 C44 62 32 72 32 86 C32 98 24 104 18 106 C40 112 66 104 66 84 C66 78 62 72 58 68 Z" '
                f'fill="#E5483E" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
    else:
        body = (f'<path d="M44 46 C44 14 84 14 84 46" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                f'<path d="M26 50 L40 106 L88 106 L102 50 Z" fill="{SECONDARY}" stroke="{INK}" stroke-width="7" '
                f'stroke-linejoin="round"/>'
                f'<ellipse cx="64" cy="50" rx="38" ry="9" fill="#E5483E" stroke="{INK}" stroke-width="6"/>'
                f'<path d="M100 54 C112 66 112 80 104 88" fill="none" stroke="#E5483E" stroke-width="9" '
                f'stroke-linecap="round"/>')
    return svg(128, 128, body)


# ---- shapes (128 x 128) for playing by shape: a plum shape with a white halo reads on every colour

def star_points(cx, cy, outer, inner, count, turn=-90):
    import math
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / count)
        points.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(points)


def polygon_points(cx, cy, r, count, turn=-90):
    import math
    return " ".join(f"{cx + r * math.cos(math.radians(turn + i * 360 / count)):.2f},"
                    f"{cy + r * math.sin(math.radians(turn + i * 360 / count)):.2f}" for i in range(count))


# In colour-id order: the board gives shape k to colour k.
SHAPES = [
    ("circle", '<circle cx="64" cy="64" r="40"/>'),
    ("square", '<rect x="26" y="26" width="76" height="76" rx="6"/>'),
    ("triangle", '<polygon points="64,20 108,100 20,100" stroke-linejoin="round"/>'),
    ("star", f'<polygon points="{star_points(64, 68, 48, 20, 5)}" stroke-linejoin="round"/>'),
    ("heart", '<path d="M64 106 C24 78 14 56 26 38 C38 22 58 26 64 42 C70 26 90 22 102 38 '
              'C114 56 104 78 64 106 Z" stroke-linejoin="round"/>'),
    ("diamond", '<polygon points="64,16 106,64 64,112 22,64" stroke-linejoin="round"/>'),
    ("moon", '<path d="M84 20 A46 46 0 1 0 104 88 A36 36 0 1 1 84 20 Z" stroke-linejoin="round"/>'),
    ("cross", '<path d="M50 18 H78 V50 H110 V78 H78 V110 H50 V78 H18 V50 H50 Z" stroke-linejoin="round"/>'),
    ("drop", '<path d="M64 14 C84 44 100 62 100 82 A36 36 0 0 1 28 82 C28 62 44 44 64 14 Z" '
             'stroke-linejoin="round"/>'),
    ("hexagon", f'<polygon points="{polygon_points(64, 64, 46, 6, 0)}" stroke-linejoin="round"/>'),
    ("clover", '<circle cx="64" cy="40" r="22"/><circle cx="40" cy="74" r="22"/><circle cx="88" cy="74" r="22"/>'),
    ("ring", '<path d="M64 20 A44 44 0 1 0 64.01 20 Z M64 44 A20 20 0 1 1 63.99 44 Z" fill-rule="evenodd"/>'),
]


def shape(body):
    halo = f'<g fill="#FFFFFF" stroke="#FFFFFF" stroke-width="14" fill-rule="evenodd">{body}</g>'
    ink = f'<g fill="{INK}" fill-rule="evenodd">{body}</g>'
    return svg(128, 128, halo + ink)


def confetti():
    """32 x 16 white rounded strip, tinted by the game."""
    return svg(32, 16, '<rect x="1" y="1" width="30" height="14" rx="5" fill="#FFFFFF"/>')


# ---- suspect cards ------------------------------------------------------------------

def suspect_card(name):
    """360 x 480: the suspect in a round-cornered window, room for the name below."""
    defs, figure = ill.shaded_subject(name)
    scene = ill.night_scene(name)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="360" height="480" viewBox="0 0 360 480">'
            f'<defs>{defs}<clipPath id="win"><rect x="30" y="30" width="300" height="300" rx="34"/></clipPath>'
            + vertical("card", "#FFFFFF", CREAM) + '</defs>'
            f'<rect x="8" y="16" width="344" height="458" rx="40" fill="{INK}" opacity="0.25"/>'
            f'<rect x="6" y="6" width="348" height="458" rx="40" fill="url(#card)" stroke="{GOLD}" stroke-width="8"/>'
            '<g clip-path="url(#win)"><g transform="translate(30 30) scale(3)">'
            f'<svg viewBox="0 0 100 100" width="100" height="100">{scene}<g>{figure}</g></svg></g></g>'
            f'<rect x="30" y="30" width="300" height="300" rx="34" fill="none" stroke="{INK}" stroke-width="6"/>'
            f'<rect x="44" y="352" width="272" height="92" rx="30" fill="{PRIMARY}" opacity="0.35"/></svg>')


# ---- screen backgrounds (1920 x 1080) -----------------------------------------------

W, H = 1920, 1080


def hills(colour_top, colour_bottom, y):
    return (vertical("hillg", colour_top, colour_bottom),
            f'<path d="M0 {y} C400 {y - 90} 800 {y - 20} 1100 {y - 40} C1450 {y - 70} 1700 {y - 10} 1920 {y - 50} '
            f'L1920 1080 L0 1080 Z" fill="url(#hillg)"/>')


def fence_wide(light, dark, y):
    boards = "".join(f'<rect x="{x}" y="{y}" width="56" height="200" rx="28" fill="{light}" stroke="{dark}" '
                     f'stroke-width="6"/>' for x in range(-20, 1940, 84))
    return (f'<rect x="0" y="{y + 50}" width="1920" height="26" fill="{dark}"/>'
            f'<rect x="0" y="{y + 130}" width="1920" height="26" fill="{dark}"/>' + boards)


def clouds(rnd, count):
    out = ""
    for _ in range(count):
        x, y, s = rnd.uniform(0, 1800), rnd.uniform(60, 380), rnd.uniform(0.8, 1.6)
        out += (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})" fill="#FFFFFF" opacity="0.85">'
                '<circle cx="0" cy="0" r="46"/><circle cx="56" cy="-20" r="58"/><circle cx="116" cy="0" r="46"/>'
                '<rect x="0" y="0" width="116" height="46"/></g>')
    return out


def bee_at(x, y, scale):
    defs, figure = ill.shaded_subject("bonus_zumi")
    return defs, f'<g transform="translate({x} {y}) scale({scale})">{figure}</g>'


def bg_home():
    rnd = random.Random("home")
    hill_defs, hill = hills("#9BDB84", "#4FAE5A", 860)
    bee_defs, bee = bee_at(1460, 250, 4.2)
    plants = "".join(f'<g transform="translate({x} {900 + rnd.uniform(-20, 60):.0f}) scale(9)">'
                     f'{ill.strawberry_plant(0, 0, 1)}</g>' for x in range(80, 1900, 240))
    body = ('<rect width="1920" height="1080" fill="url(#sky)"/>'
            '<circle cx="220" cy="200" r="220" fill="url(#sun)"/>' + clouds(rnd, 5)
            + fence_wide("#FFF1DA", "#D9B98E", 640) + hill + plants + bee)
    sun = ('<radialGradient id="sun"><stop offset="0" stop-color="#FFF4B0"/><stop offset="0.45" stop-color="#FFD84A"/>'
           '<stop offset="1" stop-color="#FFD84A" stop-opacity="0"/></radialGradient>')
    return svg(W, H, body, vertical("sky", "#7CC8F2", "#D8F1FF") + sun + hill_defs + bee_defs)


def bg_intro():
    rnd = random.Random("intro")
    stars = "".join(f'<circle cx="{rnd.uniform(0, 1920):.0f}" cy="{rnd.uniform(0, 600):.0f}" '
                    f'r="{rnd.uniform(2, 6):.1f}" fill="#FFF7D6" opacity="{rnd.uniform(0.4, 1):.2f}"/>'
                    for _ in range(120))
    hill_defs, hill = hills("#5FA86A", "#2F6E4C", 880)
    house = ('<rect x="1360" y="470" width="380" height="300" rx="16" fill="#6E5290"/>'
             '<path d="M1330 490 L1550 320 L1770 490 Z" fill="#523A78"/>'
             '<rect x="1420" y="540" width="90" height="90" rx="12" fill="#FFD76A"/>'
             '<rect x="1590" y="540" width="90" height="90" rx="12" fill="#FFD76A"/>'
             '<rect x="1510" y="650" width="80" height="120" rx="12" fill="#3E2C5C"/>')
    body = ('<rect width="1920" height="1080" fill="url(#sky)"/>' + stars +
            '<circle cx="300" cy="200" r="200" fill="url(#glow)"/><circle cx="300" cy="200" r="90" fill="#FFF3B8"/>'
            + house + fence_wide("#8C6BA8", "#6E5290", 660) + hill)
    glow = ('<radialGradient id="glow"><stop offset="0" stop-color="#FFF6C8" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#FFF6C8" stop-opacity="0"/></radialGradient>')
    return svg(W, H, body, vertical("sky", "#28285E", "#8E76BE") + glow + hill_defs)


def scattered_pixels(rnd, count, colours, opacity):
    return "".join(
        f'<rect x="{rnd.uniform(0, 1880):.0f}" y="{rnd.uniform(0, 1040):.0f}" width="{s}" height="{s}" rx="{s // 4}" '
        f'fill="{rnd.choice(colours)}" opacity="{opacity}" transform="rotate({rnd.uniform(-20, 20):.0f} 960 540)"/>'
        for s in [rnd.choice([28, 40, 56]) for _ in range(count)])


def bg_level_select():
    rnd = random.Random("levels")
    body = ('<rect width="1920" height="1080" fill="url(#bg)"/>'
            + scattered_pixels(rnd, 70, ["#FFC247", "#F7A0B8", "#6EC1E4", "#7BCB5A", "#B07FE0"], 0.35)
            + '<rect y="960" width="1920" height="120" fill="#FFFFFF" opacity="0.35"/>')
    return svg(W, H, body, vertical("bg", "#E9E1FA", "#D3E9FA"))


def bg_coloring():
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="{INK}" opacity="0.07"/>'
                   for x in range(40, 1920, 80) for y in range(40, 1080, 80))
    return svg(W, H, '<rect width="1920" height="1080" fill="url(#bg)"/>' + dots,
               vertical("bg", "#F3FBF1", "#E2F3EA"))


def bg_offender_select():
    # A friendly line-up wall: height stripes, a spotlight and a wooden floor.
    stripes = "".join(f'<rect x="0" y="{y}" width="1920" height="8" fill="{INK}" opacity="0.16"/>'
                      for y in range(140, 820, 85))
    body = ('<rect width="1920" height="1080" fill="url(#wall)"/>' + stripes +
            '<ellipse cx="960" cy="360" rx="900" ry="520" fill="url(#spot)"/>'
            '<rect y="820" width="1920" height="260" fill="url(#floor)"/>'
            f'<rect y="812" width="1920" height="16" fill="{darker("#C98A4B", 0.3)}"/>')
    spot = ('<radialGradient id="spot"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    return svg(W, H, body, vertical("wall", "#CFE3F2", "#B6CDE6") + vertical("floor", "#E2B27A", "#C98A4B") + spot)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    pieces = {
        "button_normal": (pill_button(PRIMARY, False), None),
        "button_pressed": (pill_button(PRIMARY, True), None),
        "button_secondary_normal": (pill_button(SECONDARY, False), None),
        "button_secondary_pressed": (pill_button(SECONDARY, True), None),
        "round_button_normal": (round_button(PRIMARY, False), None),
        "round_button_pressed": (round_button(PRIMARY, True), None),
        "dialog_panel": (dialog_panel(), None),
        "header_panel": (header_panel(), None),
        "palette_selection": (selection_frame(), None),
        "palette_swatch": (swatch(), None),
        "board_cell": (cell(), None),
        "level_finished": (level_tile(True), None),
        "level_unfinished": (level_tile(False), None),
        "level_tick": (level_tick(), None),
        "focus_ring": (focus_ring(), None),
        "tool_brush": (tool_icon_filled("icon_brush"), None),
        "tool_bucket": (tool_icon_filled("icon_bucket"), None),
        "confetti": (confetti(), None),
        "bg_home": (bg_home(), 160),
        "bg_intro": (bg_intro(), 160),
        "bg_level_select": (bg_level_select(), 128),
        "bg_coloring": (bg_coloring(), 64),
        "bg_offender_select": (bg_offender_select(), 128),
    }
    for name, glyph in ICONS.items():
        pieces[name] = (icon(glyph), None)
    for name, body in SHAPES:
        pieces[f"shape_{name}"] = (shape(body), None)
    for name in ("zajic", "kocka", "jezek", "liska", "pes", "medved"):
        pieces[f"card_{name}"] = (suspect_card(name), 192)
    for name, (text, colours) in pieces.items():
        image = svgkit.render_native(text)
        svgkit.save_png(image, OUT / f"{name}.png", colours=colours)
    print(f"ui: {len(pieces)} images", file=sys.stderr)


if __name__ == "__main__":
    main()
