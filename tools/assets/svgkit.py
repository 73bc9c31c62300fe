"""Small helpers shared by the SVG-drawing scripts: colour arithmetic and rendering."""
import io
import subprocess

from PIL import Image


def rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def hex_colour(values):
    return "#" + "".join(f"{max(0, min(255, round(v))):02X}" for v in values)


def mix(a, b, t):
    """Colour a moved the fraction t towards colour b."""
    return hex_colour(x + (y - x) * t for x, y in zip(rgb(a), rgb(b)))


def lighter(colour, t):
    return mix(colour, "#FFFFFF", t)


def darker(colour, t):
    return mix(colour, "#000000", t)


def render(svg, width, height=None):
    """SVG text -> PIL image (RGBA) through rsvg-convert."""
    height = height or width
    png = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(width), "-h", str(height)],
                         input=svg.encode("utf-8"), capture_output=True, check=True).stdout
    image = Image.open(io.BytesIO(png))
    image.load()
    return image.convert("RGBA")


def save_png(image, path, colours=None):
    """Writes a PNG without text or time chunks; optionally reduced to a colour palette. zopflipng
    then packs the same pixels a tenth or so tighter than PIL does (the web game downloads them)."""
    if colours:
        if image.mode == "RGBA" and image.getextrema()[3][0] == 255:
            image = image.convert("RGB")
        if image.mode == "RGBA":
            image = image.quantize(colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.FLOYDSTEINBERG)
        else:
            image = image.quantize(colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG)
    image.save(path, optimize=True)
    subprocess.run(["zopflipng", "-y", str(path), str(path)], check=True,
                   stdout=subprocess.DEVNULL)


def render_native(svg):
    """SVG text -> PIL image at the size the SVG declares."""
    png = subprocess.run(["rsvg-convert", "-f", "png"], input=svg.encode("utf-8"), capture_output=True,
                         check=True).stdout
    image = Image.open(io.BytesIO(png))
    image.load()
    return image.convert("RGBA")
