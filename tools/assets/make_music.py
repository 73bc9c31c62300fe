#!/usr/bin/python3
"""Composes the game's two music loops and renders them with real instruments: a gentle music box
waltz for the home screen and the level selection, and a soft marimba tune for the board. Each is
rendered three times over and the middle pass is kept, so the reverb of the end runs into the
start and the loop has no seam."""
import pathlib
import sys

import midi

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets/Audio/Music"


def home_waltz():
    song = midi.Song(bpm=108)
    box = song.channel("music_box", 96)
    harp = song.channel("harp", 70)
    strings = song.channel("strings", 40)
    chords = [("C3", "E4", "G4"), ("A2", "C4", "E4"), ("F2", "A3", "C4"), ("G2", "B3", "D4"),
              ("C3", "E4", "G4"), ("A2", "C4", "E4"), ("D3", "F3", "A3"), ("G2", "B3", "D4")]
    chords = chords * 2
    tune = [["E5", "G5", "C6"], ["A5", "G5", "E5"], ["F5", "E5", "C5"], ["D5", "B4", "G4"],
            ["E5", "G5", "C6"], ["C6", "B5", "A5"], ["F5", "A5", "D5"], ["B4", "D5", "G5"],
            ["G5", "E5", "C5"], ["E5", "C5", "A4"], ["A4", "C5", "F5"], ["G5", "F5", "D5"],
            ["E5", "D5", "C5"], ["A4", "C5", "E5"], ["D5", "F5", "A5"], ["G5", "F5", "D5"]]
    passes = 3
    bar = 3  # beats
    for p in range(passes):
        for i, (bass, mid, high) in enumerate(chords):
            start = (p * len(chords) + i) * bar
            song.note(harp, start, 1.0, bass, 62)
            song.note(harp, start + 1, 0.9, mid, 48)
            song.note(harp, start + 2, 0.9, high, 48)
            song.note(strings, start, 2.9, mid, 34)
            for beat, note in enumerate(tune[i]):
                song.note(box, start + beat, 0.95, note, 70 if beat == 0 else 58)
    loop = song.seconds(len(chords) * bar)
    midi.render(song, OUT / "music_home.ogg", start=loop, length=loop, effects=["norm", "-4"])


def board_tune():
    song = midi.Song(bpm=96)
    marimba = song.channel("marimba", 90)
    bass = song.channel("pizzicato", 70)
    flute = song.channel("flute", 52)
    chords = [("F2", ["F4", "A4", "C5", "A4"]), ("C3", ["E4", "G4", "C5", "G4"]),
              ("D3", ["D4", "F4", "A4", "F4"]), ("Bb2", ["D4", "F4", "Bb4", "F4"]),
              ("F2", ["F4", "A4", "C5", "A4"]), ("C3", ["E4", "G4", "C5", "G4"]),
              ("Bb2", ["D4", "F4", "Bb4", "D5"]), ("C3", ["E4", "G4", "Bb4", "C5"])]
    tune = {0: ("C6", 2), 2: ("A5", 2), 4: ("G5", 3), 8: ("F5", 2), 10: ("A5", 2), 12: ("G5", 3),
            16: ("C6", 2), 18: ("D6", 2), 20: ("C6", 2), 22: ("A5", 2), 24: ("Bb5", 2), 26: ("G5", 2),
            28: ("F5", 3)}
    passes = 3
    bar = 4
    for p in range(passes):
        base = p * len(chords) * bar
        for i, (root, arpeggio) in enumerate(chords):
            start = base + i * bar
            song.note(bass, start, 1.5, root, 64)
            song.note(bass, start + 2, 1.5, root, 54)
            for step, note in enumerate(arpeggio * 2):
                song.note(marimba, start + step * 0.5, 0.45, note, 56 if step % 2 else 66)
        for beat, (note, length) in tune.items():
            song.note(flute, base + beat, length - 0.1, note, 50)
    loop = song.seconds(len(chords) * bar)
    midi.render(song, OUT / "music_board.ogg", start=loop, length=loop, effects=["norm", "-4"])


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    home_waltz()
    board_tune()
    print("music: 2 loops", file=sys.stderr)


if __name__ == "__main__":
    main()
