"""The eight level subjects as simple vector shapes in a 100 x 100 box.

Each subject has a palette (key -> "#RRGGBB") and a list of shapes. A shape is an
SVG element whose fill is written "@key"; the flag after it says whether the shape
gets the dark outline. The same shapes give the flat draft of a level's pixel grid
(draft_level.py) and, shaded and set in a scene, its illustration
(make_illustrations.py), so the picture revealed at the end of a level lies where
the child painted it."""

OUTLINE = "outline"


def ellipse(cx, cy, rx, ry, key, outlined=True, rotate=0):
    transform = f' transform="rotate({rotate} {cx} {cy})"' if rotate else ""
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="@{key}"{transform}/>', outlined)


def circle(cx, cy, r, key, outlined=True):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="@{key}"/>', outlined)


def path(d, key, outlined=True):
    return (f'<path d="{d}" fill="@{key}"/>', outlined)


def line(d, key, width):
    """A stroke-only path: whiskers, strands, handles."""
    return (f'<path d="{d}" fill="none" stroke="@{key}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>', False)


def rect(x, y, w, h, key, outlined=True, r=0, rotate=0):
    transform = f' transform="rotate({rotate} {x + w / 2} {y + h / 2})"' if rotate else ""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="@{key}"{transform}/>', outlined)


def zajic():
    palette = {OUTLINE: "#4A3B52", "fur": "#E8E4EE", "pink": "#F4A6B8", "carrot": "#F28A2E",
               "leaf": "#5DBB4C"}
    shapes = [
        ellipse(38, 24, 7, 20, "fur", rotate=-8), ellipse(62, 24, 7, 20, "fur", rotate=8),
        ellipse(38, 25, 3, 13, "pink", False, rotate=-8), ellipse(62, 25, 3, 13, "pink", False, rotate=8),
        ellipse(50, 80, 22, 18, "fur"),
        circle(50, 52, 19, "fur"),
        circle(42, 50, 3, OUTLINE, False), circle(58, 50, 3, OUTLINE, False),
        ellipse(50, 58, 3, 2.5, "pink", False),
        path("M74 58 L86 62 L70 96 Z", "carrot"),
        path("M76 58 L72 44 L80 52 L84 42 L84 58 Z", "leaf"),
    ]
    return palette, shapes


def kocka():
    palette = {OUTLINE: "#3B3548", "fur": "#8E8CA3", "light": "#D9D7E6", "pink": "#F3A0B4",
               "yarn": "#9B6BD6", "eye": "#7BCB5A"}
    shapes = [
        path("M30 44 L30 14 L48 32 Z", "fur"), path("M70 44 L70 14 L52 32 Z", "fur"),
        path("M33 36 L33 22 L42 31 Z", "pink", False), path("M67 36 L67 22 L58 31 Z", "pink", False),
        line("M72 86 C96 84 96 60 84 52", "fur", 8),
        ellipse(50, 76, 22, 20, "fur"),
        ellipse(50, 80, 12, 14, "light", False),
        circle(50, 44, 22, "fur"),
        ellipse(50, 52, 11, 8, "light", False),
        ellipse(41, 42, 4, 5, "eye"), ellipse(59, 42, 4, 5, "eye"),
        rect(40, 40, 2, 5, OUTLINE, False), rect(58, 40, 2, 5, OUTLINE, False),
        path("M46 49 L54 49 L50 53 Z", "pink", False),
        circle(26, 84, 13, "yarn"),
        line("M17 80 C24 84 30 84 36 78 M18 89 C24 92 32 90 37 86", "light", 2),
    ]
    return palette, shapes


def jezek():
    palette = {OUTLINE: "#3D2B24", "spines": "#7A5236", "face": "#E9C79A", "apple": "#E5483E",
               "leaf": "#62B84E", "cheek": "#F29C8F"}
    spikes = " ".join(f"L{50 + 42 * c:.1f} {58 - 42 * s:.1f} L{50 + 34 * c2:.1f} {58 - 34 * s2:.1f}"
                      for c, s, c2, s2 in _fan(11))
    shapes = [
        path(f"M14 66 {spikes} L86 66 Z", "spines"),
        ellipse(50, 70, 32, 22, "spines"),
        circle(50, 20, 10, "apple"), path("M50 10 L52 2 L55 3 L53 11 Z", OUTLINE, False),
        path("M54 8 C60 2 68 4 70 8 C64 12 58 12 54 8 Z", "leaf"),
        ellipse(32, 72, 18, 16, "face"),
        path("M16 70 L4 76 L16 82 Z", "face"),
        circle(5, 76, 3, OUTLINE, False),
        circle(26, 66, 3, OUTLINE, False),
        circle(30, 78, 3.5, "cheek", False),
        ellipse(40, 92, 6, 4, "face"), ellipse(62, 92, 6, 4, "face"),
    ]
    return palette, shapes


def _fan(n):
    import math
    out = []
    for i in range(n):
        a = math.pi * (i + 0.5) / n
        b = math.pi * (i + 1) / n
        out.append((-math.cos(a), math.sin(a), -math.cos(b), math.sin(b)))
    return out


def liska():
    palette = {OUTLINE: "#40261C", "fur": "#EE7A2B", "white": "#FFF4E6", "basket": "#B07A3E",
               "weave": "#7E522A", "berry": "#E23B4E", "leaf": "#4FAE4A"}
    shapes = [
        path("M22 88 C4 80 4 56 16 48 C24 60 30 72 34 84 Z", "fur"),
        path("M10 52 C12 48 14 47 16 48 C20 54 22 58 24 62 C18 62 12 58 10 52 Z", "white", False),
        path("M30 24 L34 4 L46 20 Z", "fur"), path("M70 24 L66 4 L54 20 Z", "fur"),
        ellipse(50, 72, 20, 22, "fur"),
        ellipse(50, 76, 10, 14, "white", False),
        path("M24 26 C30 14 70 14 76 26 C80 36 62 50 50 54 C38 50 20 36 24 26 Z", "fur"),
        path("M36 38 C42 40 46 46 50 54 C54 46 58 40 64 38 C60 48 54 52 50 54 C46 52 40 48 36 38 Z", "white", False),
        circle(50, 52, 3, OUTLINE, False),
        ellipse(40, 32, 2.5, 3.5, OUTLINE, False), ellipse(60, 32, 2.5, 3.5, OUTLINE, False),
        circle(70, 76, 7, "berry"), circle(80, 72, 7, "berry"), circle(88, 78, 6, "berry"),
        line("M66 70 L70 66 L74 70 M77 66 L80 62 L84 66", "leaf", 3),
        path("M60 78 L98 78 L92 98 L66 98 Z", "basket"),
        line("M63 86 L95 86 M65 92 L93 92", "weave", 2.5),
        path("M66 78 C66 56 92 56 92 78 L88 78 C88 62 70 62 70 78 Z", "weave"),
    ]
    return palette, shapes


def pes():
    palette = {OUTLINE: "#3A2A22", "fur": "#D9A566", "ear": "#8A5A34", "muzzle": "#F6E3C4",
               "bone": "#FFFFFF", "collar": "#E0473D", "tongue": "#F28CA0"}
    shapes = [
        ellipse(50, 78, 22, 18, "fur"),
        line("M70 82 C86 78 90 64 86 56", "fur", 7),
        circle(50, 44, 24, "fur"),
        path("M28 30 C14 34 12 56 20 64 C28 60 30 46 32 36 Z", "ear"),
        path("M72 30 C86 34 88 56 80 64 C72 60 70 46 68 36 Z", "ear"),
        ellipse(60, 34, 8, 7, "ear", False),
        ellipse(50, 56, 14, 10, "muzzle", False),
        ellipse(50, 50, 5, 4, OUTLINE, False),
        path("M46 60 L54 60 L54 66 C54 70 46 70 46 66 Z", "tongue"),
        circle(40, 40, 3.5, OUTLINE, False), circle(60, 40, 3.5, OUTLINE, False),
        rect(32, 66, 36, 6, "collar", r=3),
        circle(50, 74, 4, "bone"),
        rect(14, 86, 72, 8, "bone", r=4),
        circle(14, 84, 6, "bone"), circle(14, 96, 6, "bone"), circle(86, 84, 6, "bone"),
        circle(86, 96, 6, "bone"),
        rect(20, 87, 60, 6, "bone", False, r=3),
    ]
    return palette, shapes


def medved():
    palette = {OUTLINE: "#33221A", "fur": "#8B5A36", "light": "#D9A878", "dark": "#5C3A24",
               "honey": "#F7C433", "pot": "#4F8FD9", "label": "#FFF6DC", "drip": "#F29A1E"}
    shapes = [
        circle(28, 22, 10, "fur"), circle(72, 22, 10, "fur"),
        circle(28, 22, 5, "dark", False), circle(72, 22, 5, "dark", False),
        ellipse(50, 76, 30, 24, "fur"),
        ellipse(50, 80, 18, 16, "light", False),
        circle(50, 40, 26, "fur"),
        ellipse(50, 50, 12, 9, "light", False),
        ellipse(50, 45, 5, 3.5, OUTLINE, False),
        line("M45 53 C48 57 52 57 55 53", OUTLINE, 2),
        circle(39, 36, 3.5, OUTLINE, False), circle(61, 36, 3.5, OUTLINE, False),
        path("M52 70 L86 70 C92 80 90 94 82 98 L56 98 C48 94 46 80 52 70 Z", "pot"),
        rect(50, 64, 38, 8, "pot", r=3),
        path("M54 70 C58 76 62 72 64 78 C66 72 70 76 72 70 Z", "honey", False),
        rect(58, 80, 22, 11, "label", r=2),
        path("M62 66 C60 58 64 54 68 56 C70 60 68 64 66 66 Z", "drip"),
        ellipse(30, 84, 10, 8, "fur"),
    ]
    return palette, shapes


def bonus_zumi():
    palette = {OUTLINE: "#2E2A3A", "yellow": "#FFD23F", "stripe": "#4A3F5C", "wing": "#BFE6FA",
               "hat": "#9C6B3F", "band": "#5A3A22", "lens": "#DDF6FF", "rim": "#8C92A8",
               "cheek": "#F7A0A8"}
    shapes = [
        ellipse(30, 42, 16, 11, "wing", rotate=-25), ellipse(70, 42, 16, 11, "wing", rotate=25),
        ellipse(50, 70, 22, 20, "yellow"),
        path("M30 64 C40 60 60 60 70 64 L71 70 C60 66 40 66 29 70 Z", "stripe", False),
        path("M30 78 C40 74 60 74 70 78 L67 85 C58 82 42 82 33 85 Z", "stripe", False),
        path("M46 89 L50 98 L54 89 Z", "stripe"),
        circle(50, 40, 18, "yellow"),
        circle(43, 39, 3, OUTLINE, False), circle(57, 39, 3, OUTLINE, False),
        circle(38, 46, 3.5, "cheek", False), circle(62, 46, 3.5, "cheek", False),
        line("M45 48 C48 52 52 52 55 48", OUTLINE, 2),
        path("M38 24 C40 10 60 10 62 24 Z", "hat"),
        rect(28, 22, 44, 6, "hat", r=3),
        rect(38, 19, 24, 4, "band", False),
        line("M43 14 L36 5 M57 14 L64 5", OUTLINE, 2),
        circle(35, 4, 2.5, "stripe"), circle(65, 4, 2.5, "stripe"),
        rect(75, 68, 6, 22, "band", r=3, rotate=-30),
        circle(78, 60, 12, "rim"), circle(78, 60, 8, "lens", False),
    ]
    return palette, shapes


def bonus_kolac():
    palette = {OUTLINE: "#4A2F2A", "plate": "#CFE8F6", "rim": "#8FBCE0", "crust": "#E9A94F",
               "crustdark": "#B9772F", "cream": "#FFF8EE", "berry": "#E5384A", "seed": "#FFE27A",
               "leaf": "#58B54A", "candle": "#F7A8C8"}
    shapes = [
        ellipse(50, 84, 46, 12, "rim"), ellipse(50, 82, 40, 9, "plate", False),
        path("M12 58 L88 58 L84 80 C70 86 30 86 16 80 Z", "crust"),
        path("M16 70 C30 74 70 74 84 70 L84 80 C70 86 30 86 16 80 Z", "crustdark", False),
        ellipse(50, 58, 38, 12, "cream"),
        path("M14 58 C18 66 24 66 28 60 C32 66 38 66 42 60 C46 66 54 66 58 60 C62 66 68 66 72 60 "
             "C76 66 82 66 86 58 Z", "cream", False),
        circle(30, 52, 7, "berry"), circle(50, 50, 8, "berry"), circle(70, 52, 7, "berry"),
        circle(40, 58, 6, "berry"), circle(60, 58, 6, "berry"),
        circle(48, 48, 1.5, "seed", False), circle(53, 52, 1.5, "seed", False),
        circle(28, 51, 1.5, "seed", False), circle(70, 50, 1.5, "seed", False),
        path("M46 42 L50 36 L54 42 Z", "leaf"), path("M26 45 L30 40 L34 45 Z", "leaf"),
        path("M66 45 L70 40 L74 45 Z", "leaf"),
        rect(47, 16, 6, 20, "candle", r=2),
        path("M50 4 C56 10 54 15 50 15 C46 15 44 10 50 4 Z", "seed"),
    ]
    return palette, shapes


# name -> (builder, grid size); the order is the order of play, easiest first.
SUBJECTS = {
    "zajic": (zajic, 16),
    "kocka": (kocka, 18),
    "jezek": (jezek, 20),
    "liska": (liska, 22),
    "pes": (pes, 24),
    "medved": (medved, 28),
    "bonus_zumi": (bonus_zumi, 30),
    "bonus_kolac": (bonus_kolac, 32),
}


def flat_svg(name, size_px, outline_width):
    """The subject in flat palette colours on a transparent ground."""
    palette, shapes = SUBJECTS[name][0]()
    body = []
    for element, outlined in shapes:
        stroke = (f' stroke="{palette[OUTLINE]}" stroke-width="{outline_width}" stroke-linejoin="round"'
                  if outlined else "")
        element = _fill(element, palette)
        body.append(element.replace("/>", stroke + "/>", 1))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size_px}" height="{size_px}" '
            f'viewBox="0 0 100 100">' + "".join(body) + "</svg>")


def _fill(element, palette):
    import re
    return re.sub(r'(fill|stroke)="@(\w+)"', lambda m: f'{m.group(1)}="{palette[m.group(2)]}"', element)
