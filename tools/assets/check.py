#!/usr/bin/python3
"""Checks that the generated content fits together: every level image and illustration
exists and is usable as a board, every narrator key has its clip, every suspect its card,
and the font has a glyph for every character of every text. Exits non-zero on a fault."""
import json
import pathlib
import re
import sys

from fontTools.ttLib import TTFont
from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"

NARRATOR_KEYS = ["logIn", "sureToStartNewGame", "cloudTryAgain", "takeDeviceProgress", "intro1", "intro2", "intro3", "tutorial1", "tutorial2",
                 "firstSuspectIdentified", "nextSuspectIdentified", "lastSuspectIdentified",
                 "sureToExitLevel", "offenderSelectIntro", "offenderWrong", "offenderFound", "bonusIntro",
                 "nudge1", "nudge2", "bonusPraise"]
SOUNDS = ["button1", "button2", "error", "loading", "smoothing", "success", "failure",
          "data_loading", "data_error", "jingle", "tutorial_music", "colour_done", "celebrate",
          *[f"stroke_{i}" for i in range(8)]]
MUSIC = ["music_home", "music_board"]
COLOUR = re.compile(r"^#[0-9A-F]{8}$")

faults = []


def fault(message):
    faults.append(message)


def load(name):
    return json.loads((ASSETS / "Data" / name).read_text(encoding="utf-8"))


def check_levels(levels, suspects):
    suspect_ids = {s["id"]: s for s in suspects["suspects"]}
    if [level["id"] for level in levels] != list(range(len(levels))):
        fault("level ids must be 0, 1, 2 ... in list order")
    for level in levels:
        name = level["image"]
        for key in ("pixelColor", "backgroundColor"):
            if not COLOUR.match(level[key]):
                fault(f"{name}: {key} {level[key]} is not #RRGGBBAA")
        if level["bonus"] != (level["suspect"] == ""):
            fault(f"{name}: a regular level names its suspect, a bonus level none")
        if level["suspect"] and suspect_ids.get(level["suspect"], {}).get("levelId") != level["id"]:
            fault(f"{name}: suspect {level['suspect']} does not point back to level {level['id']}")
        image = Image.open(ASSETS / "Images" / f"{name}.png").convert("RGBA")
        colours = {p for p in image.getdata() if p[3] != 0}
        if image.width != image.height or not 16 <= image.width <= 32:
            fault(f"{name}: level image is {image.size}, not square 16..32")
        if not 4 <= len(colours) <= 10:
            fault(f"{name}: {len(colours)} colours")
        picture = Image.open(ASSETS / "Images/Illustrations" / f"{name}.png")
        if picture.width != picture.height:
            fault(f"{name}: illustration is not square")
    if suspects["offender"] not in suspect_ids:
        fault("the offender is not among the suspects")
    for suspect in suspects["suspects"]:
        if not (ASSETS / "Images" / (suspect["card"] + ".png")).exists():
            fault(f"missing card {suspect['card']}")


def check_audio(narration):
    if list(narration) != NARRATOR_KEYS:
        fault("narration.json must hold exactly the narrator keys, in order")
    if narration["sureToStartNewGame"]["clip"] != "pause_01" or narration["sureToExitLevel"]["clip"] != "pause_02":
        fault("the two confirmation prompts must use the clips pause_01 and pause_02")
    for key, line in narration.items():
        if not (ASSETS / "Audio/Narration" / (line["clip"] + ".ogg")).exists():
            fault(f"missing narration clip for {key}")
    for sound in SOUNDS:
        if not (ASSETS / "Audio/Sounds" / f"{sound}.ogg").exists():
            fault(f"missing sound {sound}")
    for loop in MUSIC:
        if not (ASSETS / "Audio/Music" / f"{loop}.ogg").exists():
            fault(f"missing music {loop}")


def check_glyphs(*documents):
    text = json.dumps(documents, ensure_ascii=False)
    for font in sorted((ASSETS / "Fonts").glob("*.ttf")):
        cmap = TTFont(font).getBestCmap()
        missing = sorted({c for c in text if c not in "\n" and ord(c) not in cmap})
        if missing:
            fault(f"{font.name} lacks {''.join(missing)}")


def main():
    levels, suspects = load("levels.json"), load("suspects.json")
    narration, texts = load("narration.json"), load("texts.json")
    check_levels(levels, suspects)
    check_audio(narration)
    check_glyphs(narration, texts, suspects, "0123456789")
    for message in faults:
        print("asset check:", message, file=sys.stderr)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
