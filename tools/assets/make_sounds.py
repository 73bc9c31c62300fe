#!/usr/bin/python3
"""Makes the game's sound effects and short tunes into assets/Audio/Sounds/.

Every sound is a mix: its notes are played by a real instrument of the General MIDI sound font
(rendered by fluidsynth, see midi.py), its noises, glides and computer beeps are synthesised by
sox, delayed with "pad"; all is mixed and normalised in one final call.
Levels stay low and attacks soft: the players are small children."""
import math
import pathlib
import subprocess
import sys
import tempfile

import midi

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets/Audio/Sounds"
RATE = "44100"
# What is shipped: half the rate for a sound with next to nothing above 10 kHz (most tones); one
# with more up there (pops, static, square beeps) keeps the whole band, where its crispness is.
HALF_RATE = "22050"
TOP_BAND_HZ = 10000
TOP_BAND_KEPT_DB = -30.0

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
    def __init__(self, tmp, instrument):
        self.tmp = pathlib.Path(tmp)
        self.parts = []
        # Time in seconds: one beat a second.
        self.song = midi.Song(bpm=60)
        self.lead = self.song.channel(instrument)
        self.harp = None
        self.end = 0.0  # where the last note or noise ends, in seconds

    def add(self, start, synth_args, effects=(), volume=1.0):
        self.end = max(self.end, start + float(synth_args[0]))
        part = self.tmp / f"part{len(self.parts):03d}.wav"
        sox("-n", "-r", RATE, "-c", "1", "-b", "16", part, "synth", *synth_args, *effects,
            "pad", f"{start:.4f}")
        self.parts.append((volume, part))

    def note(self, start, note, length, volume=1.0, wave=None, tail=None):
        """A note on the sound's instrument; with a wave ("square", "triangle") a synthesised one,
        for the computer's beeps."""
        if wave is None:
            self.song.note(self.lead, start, length, note, velocity(volume))
            self.end = max(self.end, start + length)
            return
        tail = length if tail is None else tail
        self.add(start, [f"{length:.4f}", wave, f"{hz(note):.3f}"],
                 ["fade", "q", "0.008", f"{length:.4f}", f"{tail:.4f}"], volume)

    def pluck(self, start, note, length, volume=1.0):
        """A note on the harp."""
        if self.harp is None:
            self.harp = self.song.channel("harp")
        self.song.note(self.harp, start, length, note, velocity(volume))
        self.end = max(self.end, start + length)

    def played(self):
        """The instrument notes as one more part of the mix."""
        if not self.song.notes:
            return
        stereo = self.tmp / "instruments-stereo.wav"
        part = self.tmp / "instruments.wav"
        midi.render_wav(self.song, stereo)
        sox(stereo, "-c", "1", part)
        self.parts.append((3.0, part))

    def write(self, target, effects=(), peak_db=-4, tail=0.0):
        """Ends `tail` seconds after the last note (the instruments ring on past it), faded."""
        self.played()
        inputs = []
        for volume, part in self.parts:
            inputs += ["-v", f"{volume * 0.3:.3f}", part]
        mix_args = ["-m"] if len(self.parts) > 1 else []
        length = self.end + tail
        mixed = self.tmp / "mixed.wav"  # float, so nothing is dithered before the encoder
        sox(*mix_args, *inputs, "-e", "floating-point", "-b", "32", mixed, "gain", "-6", *effects,
            "trim", "0", f"{length:.4f}", "fade", "q", "0", f"{length:.4f}", "0.04", "norm", peak_db)
        rate = RATE if top_band_db(mixed) > TOP_BAND_KEPT_DB else HALF_RATE
        sox(mixed, "-r", rate, "-C", "0", target)


def rms(wav, *effects):
    stat = subprocess.run(["sox", wav, "-n", *effects, "stat"], capture_output=True, text=True, check=True).stderr
    return float(next(line.split()[-1] for line in stat.splitlines() if line.startswith("RMS     amplitude")))


def top_band_db(wav):
    """How loud the sound is above TOP_BAND_HZ, against the whole, in dB."""
    return 20 * math.log10(max(rms(wav, "sinc", str(TOP_BAND_HZ)), 1e-9) / rms(wav))


def velocity(volume):
    return max(30, min(120, round(40 + 80 * volume)))


def make(name, build, instrument, effects=(), peak_db=-4, tail=0.0):
    with tempfile.TemporaryDirectory() as tmp:
        mix = Mix(tmp, instrument)
        build(mix)
        mix.write(OUT / f"{name}.ogg", effects, peak_db, tail)


def button1(m):
    m.note(0, "E6", 0.16, 1.0)
    m.note(0.03, "B6", 0.14, 0.5)


def button2(m):
    m.note(0, "A5", 0.10, 1.0)
    m.note(0, "A6", 0.06, 0.2)


def error(m):
    m.note(0, "E4", 0.22, 1.0)
    m.note(0.14, "C4", 0.32, 1.0)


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
    m.note(0, "G4", 0.45, 0.9)
    m.note(0.4, "Eb4", 0.8, 0.9)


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


# Name, recipe, the instrument its notes are played on, sox effects.
SOUNDS = [
    ("button1", button1, "marimba", ()),
    ("button2", button2, "woodblock", ()),
    ("error", error, "clarinet", ()),
    ("loading", loading, "celesta", ("reverb", "30")),
    ("smoothing", smoothing, "celesta", ("reverb", "40")),
    ("success", success, "glockenspiel", ("reverb", "30")),
    ("failure", failure, "clarinet", ("reverb", "20")),
    ("data_loading", data_loading, "celesta", ()),
    ("data_error", data_error, "bassoon", ()),
    ("jingle", jingle, "music_box", ("reverb", "30")),
    ("tutorial_music", tutorial_music, "music_box", ("reverb", "25")),
    *[(f"stroke_{i}", stroke(n), "celesta", ()) for i, n in enumerate(STROKE_SCALE)],
    ("colour_done", colour_done, "glockenspiel", ("reverb", "20")),
    ("celebrate", celebrate, "glockenspiel", ("reverb", "30")),
]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    # Loops and timed sounds keep their length exactly; the rest ring a little past their last
    # note, button clicks and strokes only briefly (a quick run of taps stays clear).
    timed = {"jingle", "tutorial_music", "loading", "smoothing", "data_loading", "data_error"}
    for name, build, instrument, effects in SOUNDS:
        tail = 0.0 if name in timed else 0.08 if name.startswith(("button", "stroke")) else 0.25
        make(name, build, instrument, effects, -6 if name == "tutorial_music" else -4, tail)
    print(f"sounds: {len(SOUNDS)} files", file=sys.stderr)


if __name__ == "__main__":
    main()
