"""Writes small MIDI files and renders them with fluidsynth and the Fluid R3 General MIDI sound
font (Debian's fluid-soundfont-gm), so the game's music and effects have real instrument timbre
and come out the same on every run."""
import pathlib
import struct
import subprocess
import tempfile

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS = 480  # per beat
NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# General MIDI programs (0-based) the game uses.
PROGRAMS = {"music_box": 10, "glockenspiel": 9, "marimba": 12, "vibraphone": 11, "harp": 46,
            "strings": 49, "flute": 73, "pizzicato": 45, "celesta": 8, "bassoon": 70, "woodblock": 115,
            "acoustic_bass": 32, "clarinet": 71}


def key(note):
    """'C5', 'F#4', 'Bb3' → MIDI key number (C4 = 60)."""
    name, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NAMES[name] + shift


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Song:
    """Notes on up to 16 channels, each with its instrument; times in beats."""

    def __init__(self, bpm):
        self.bpm = bpm
        self.channels = {}
        self.notes = []

    def channel(self, instrument, volume=100):
        number = len(self.channels)
        if number == 9:
            number += 1  # channel 10 is the drum kit
        self.channels[number] = (PROGRAMS[instrument], volume)
        return number

    def note(self, channel, start, length, note, velocity=80):
        self.notes.append((start, length, channel, key(note), velocity))

    def seconds(self, beats):
        return beats * 60.0 / self.bpm

    def write(self, path):
        events = [(0, bytes([0xFF, 0x51, 0x03]) + (60_000_000 // self.bpm).to_bytes(3, "big"))]
        for ch, (program, volume) in self.channels.items():
            events.append((0, bytes([0xC0 | ch, program])))
            events.append((0, bytes([0xB0 | ch, 7, volume])))
        for start, length, ch, note, velocity in self.notes:
            on = round(start * TICKS)
            off = round((start + length) * TICKS)
            events.append((on, bytes([0x90 | ch, note, velocity])))
            events.append((off, bytes([0x80 | ch, note, 0])))
        # Note-offs before note-ons at the same tick, then by content: a stable order.
        events.sort(key=lambda e: (e[0], 0 if (e[1][0] & 0xF0) == 0x80 else 1, e[1]))
        track = bytearray()
        now = 0
        for tick, data in events:
            track += _varlen(tick - now) + data
            now = tick
        track += _varlen(0) + bytes([0xFF, 0x2F, 0x00])
        header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
        pathlib.Path(path).write_bytes(header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


def render_wav(song, wav, gain=0.5):
    """Renders the song to a WAV file, its last notes' release included."""
    with tempfile.TemporaryDirectory() as tmp:
        mid = pathlib.Path(tmp) / "song.mid"
        song.write(mid)
        subprocess.run(["fluidsynth", "-q", "-n", "-i", "-g", str(gain), "-r", "44100", "-F", str(wav),
                        SOUND_FONT, str(mid)], check=True, stdout=subprocess.DEVNULL)


def render(song, target, start=0.0, length=None, gain=0.5, effects=()):
    """Renders the song, keeps `length` seconds from `start` (all when None), and writes a mono
    OGG with sox's fixed random seed (-R), so the bytes repeat. 16 kHz: the game's tunes carry
    little above 8 kHz, and what a tablet's speaker plays there is lost at the lower rate anyway."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "song.wav"
        render_wav(song, wav, gain)
        trim = ["trim", f"{start:.4f}"] + ([f"{length:.4f}"] if length is not None else [])
        subprocess.run(["sox", "-R", str(wav), "-C", "0", "-c", "1", "-r", "16000", str(target), *trim,
                        *effects], check=True)
