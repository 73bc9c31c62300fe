#!/usr/bin/python3
"""Speaks every narrator line of assets/Data/narration.json with espeak-ng's
Czech voice and writes assets/Audio/Narration/<clip>.ogg."""
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
LINES = ROOT / "assets/Data/narration.json"
OUT = ROOT / "assets/Audio/Narration"

# A slightly slower, brighter voice than the default: the listeners are small children.
VOICE = ["-v", "cs", "-s", "140", "-p", "62", "-g", "4"]


def speak(text, target):
    with tempfile.TemporaryDirectory() as tmp:
        raw = pathlib.Path(tmp) / "raw.wav"
        subprocess.run(["espeak-ng", *VOICE, "-w", str(raw), text], check=True)
        # -R keeps sox's random numbers (dither, OGG stream serial) the same on every run. 16 kHz:
        # the voice has nothing above 8 kHz worth keeping (about 30 dB down).
        subprocess.run(["sox", "-R", str(raw), "-r", "16000", "-C", "0", str(target),
                        "gain", "-3", "highpass", "80", "norm", "-1", "pad", "0.1", "0.25"], check=True)


def main():
    lines = json.loads(LINES.read_text(encoding="utf-8"))
    OUT.mkdir(parents=True, exist_ok=True)
    wanted = set()
    for key, line in lines.items():
        clip = line["clip"]
        wanted.add(clip + ".ogg")
        speak(line["text"], OUT / (clip + ".ogg"))
    for stale in OUT.glob("*.ogg"):
        if stale.name not in wanted:
            stale.unlink()
    print(f"narration: {len(wanted)} clips", file=sys.stderr)


if __name__ == "__main__":
    main()
