#!/usr/bin/python3
"""Synthesises the game's sound effects and music with sox into assets/Audio/Sounds/.

Every sound is a mix of short notes: each note is rendered by its own sox call,
delayed with "pad", and the notes are mixed and normalised in one final call.
Levels stay low and attacks soft: the players are small children."""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets/Audio/Sounds"
RATE = "44100"

A4 = 440.0
NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note):
    """'C5', 'F#4', 'Bb3' → frequency in Hz."""
    name, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semis = NAMES[name] + shift + 12 * (int(rest) - 4)
    return A4 * 2 ** (semis / 12)


def octave_down(note):
    return note[:-1] + str(int(note[-1]) - 1)


def sox(*args):
    # -R: the same random numbers on every run (noise, dither, OGG serial number).
    subprocess.run(["sox", "-R", *map(str, args)], check=True)


class Mix:
    def __init__(self, tmp):
        self.tmp = pathlib.Path(tmp)
        self.parts = []

    def add(self, start, synth_args, effects=(), volume=1.0):
        part = self.tmp / f"part{len(self.parts):03d}.wav"
        sox("-n", "-r", RATE, "-c", "1", "-b", "16", part, "synth", *synth_args, *effects,
            "pad", f"{start:.4f}")
        self.parts.append((volume, part))

    def note(self, start, note, length, volume=1.0, wave="sine", tail=None):
        """A soft bell-like note: sine (or other wave) with a fast attack and a long fade."""
        tail = length if tail is None else tail
        self.add(start, [f"{length:.4f}", wave, f"{hz(note):.3f}"],
                 ["fade", "q", "0.008", f"{length:.4f}", f"{tail:.4f}"], volume)

    def pluck(self, start, note, length, volume=1.0):
        self.add(start, [f"{length:.4f}", "pluck", f"{hz(note):.3f}"],
                 ["lowpass", "3500", "fade", "q", "0.004", f"{length:.4f}", f"{length * 0.8:.4f}"],
                 volume)

    def write(self, target, effects=(), peak_db=-4):
        inputs = []
        for volume, part in self.parts:
            inputs += ["-v", f"{volume * 0.3:.3f}", part]
        mix_args = ["-m"] if len(self.parts) > 1 else []
        sox(*mix_args, *inputs, "-C", "3", target, "gain", "-6", *effects, "norm", peak_db)


def make(name, build, effects=(), peak_db=-4):
    with tempfile.TemporaryDirectory() as tmp:
        mix = Mix(tmp)
        build(mix)
        mix.write(OUT / f"{name}.ogg", effects, peak_db)


def button1(m):
    m.note(0, "E6", 0.16, 1.0)
    m.note(0.03, "B6", 0.14, 0.5)


def button2(m):
    m.note(0, "A5", 0.10, 1.0)
    m.note(0, "A6", 0.06, 0.2)


def error(m):
    m.note(0, "E4", 0.22, 1.0, "triangle")
    m.note(0.14, "C4", 0.32, 1.0, "triangle")


def loading(m):
    # Pentatonic sparkles climbing over 2.7 s while the squares appear column by column.
    scale = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6"]
    steps = 18
    for i in range(steps):
        t = i * 2.55 / steps
        m.note(t, scale[(i * 3) % len(scale)] if i % 2 else scale[i // 2 % len(scale)], 0.35, 0.6)
    m.add(0, ["2.7", "sine", f"{hz('C4'):.2f}-{hz('C5'):.2f}"], ["fade", "h", "0.4", "2.7", "0.8"], 0.35)


def smoothing(m):
    # A soft whoosh with a rising shimmer: the board melts into the picture.
    m.add(0, ["2.7", "pinknoise"], ["sinc", "300-2500", "fade", "h", "1.0", "2.7", "1.2"], 0.8)
    m.add(0, ["2.7", "sine", f"{hz('G4'):.2f}:{hz('G5'):.2f}"], ["fade", "h", "0.8", "2.7", "1.0"], 0.35)
    for i, n in enumerate(["G5", "B5", "D6", "G6"]):
        m.note(1.0 + i * 0.25, n, 0.8, 0.25)


def success(m):
    for i, n in enumerate(["C5", "E5", "G5"]):
        m.note(i * 0.14, n, 0.4, 0.8)
    for n in ["C5", "E5", "G5", "C6"]:
        m.note(0.45, n, 1.3, 0.5)


def failure(m):
    m.note(0, "G4", 0.45, 0.9, "triangle")
    m.note(0.4, "Eb4", 0.8, 0.9, "triangle")


def data_loading(m):
    # A friendly computer at work: a hum and a stream of little beeps, a bit over 3.5 s.
    m.add(0, ["4.2", "sine", "110"], ["tremolo", "6", "30", "fade", "h", "0.3", "4.2", "0.6"], 0.3)
    tones = ["C6", "G6", "E6", "A6", "D6", "G6", "C7", "E6"]
    for i in range(24):
        m.note(0.2 + i * 0.16, tones[(i * 5) % len(tones)], 0.07, 0.35, "square")


def data_error(m):
    # Something breaks, gently: a falling glitchy beep and a short crackle.
    for i, n in enumerate(["A6", "F6", "D6", "A5", "F5", "D5"]):
        m.note(i * 0.09, n, 0.08, 0.35, "square")
    m.add(0.55, ["0.35", "brownnoise"], ["tremolo", "25", "90", "fade", "q", "0.01", "0.35", "0.2"], 0.5)
    m.note(0.55, "D4", 0.9, 0.7, "triangle")


def jingle(m):
    melody = [("C5", 0.0), ("E5", 0.2), ("G5", 0.4), ("A5", 0.6), ("G5", 0.9), ("E5", 1.1),
              ("G5", 1.3), ("C6", 1.6)]
    for n, t in melody:
        m.note(t, n, 0.5 if n != "C6" else 1.5, 0.8)
    for t, chord in [(0.0, ["C4", "G4"]), (0.6, ["F4", "A4"]), (1.3, ["G4", "B4"]),
                     (1.6, ["C4", "E4", "G4"])]:
        for n in chord:
            m.pluck(t, n, 1.2 if t < 1.6 else 1.6, 0.45)


def tutorial_music(m):
    # Four bars of a calm lullaby loop (C, Am, F, G); ends where it can start again.
    bar = 2.0
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    tune = [["E5", "G5"], ["E5", "C5"], ["A4", "C5"], ["B4", "D5"]]
    for b, chord in enumerate(chords):
        t0 = b * bar
        for k in range(4):
            m.pluck(t0 + k * 0.5, chord[k % 3], 0.6, 0.4)
        m.note(t0, octave_down(chord[0]), bar, 0.25)
        for k, n in enumerate(tune[b]):
            m.note(t0 + k * 1.0, n, 0.9, 0.35)


# The painting stroke climbs this scale as a colour nears completion (index 0 first, the last
# square of a colour on the top note).
STROKE_SCALE = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"]


def stroke(note):
    def build(m):
        # A short soft drop of sound, quiet so a quick run of taps stays gentle.
        m.note(0, note, 0.16, 1.0)
        m.note(0, note[:-1] + str(int(note[-1]) + 1), 0.08, 0.15)
    return build


def colour_done(m):
    # A little flourish when a colour is finished.
    for i, n in enumerate(["G5", "C6", "E6", "G6"]):
        m.note(i * 0.06, n, 0.3, 0.7)
    m.note(0.24, "C7", 0.5, 0.3)


def celebrate(m):
    # Pops of confetti and a bright cheer, before the picture is revealed.
    rnd_times = [0.0, 0.07, 0.15, 0.22, 0.31, 0.38]
    for t in rnd_times:
        m.add(t, ["0.05", "whitenoise"], ["gain", "-6", "highpass", "2500", "fade", "q", "0.002", "0.05", "0.045"], 0.35)
    for i, n in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        m.note(0.05 + i * 0.07, n, 0.35, 0.7)
    for n in ["C5", "G5", "C6", "E6"]:
        m.note(0.4, n, 0.9, 0.45)


SOUNDS = [
    ("button1", button1, ()),
    ("button2", button2, ()),
    ("error", error, ()),
    ("loading", loading, ("reverb", "30")),
    ("smoothing", smoothing, ("reverb", "40")),
    ("success", success, ("reverb", "30")),
    ("failure", failure, ("reverb", "20")),
    ("data_loading", data_loading, ()),
    ("data_error", data_error, ()),
    ("jingle", jingle, ("reverb", "30")),
    ("tutorial_music", tutorial_music, ("reverb", "25")),
    *[(f"stroke_{i}", stroke(n), ()) for i, n in enumerate(STROKE_SCALE)],
    ("colour_done", colour_done, ("reverb", "20")),
    ("celebrate", celebrate, ("reverb", "30")),
]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, build, effects in SOUNDS:
        make(name, build, effects, -6 if name == "tutorial_music" else -4)
    print(f"sounds: {len(SOUNDS)} files", file=sys.stderr)


if __name__ == "__main__":
    main()
