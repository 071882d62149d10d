"""The nine MIDI pieces of folder "music": the title theme, six game songs and the two
end-of-game pieces. Programs are General MIDI numbers counted from 0."""
import random

from composer import BASS, COMP, DRUM_CHANNEL, LEAD, PAD, CRASH, KICK, SNARE, Score, Section, Song, compose

FAST_RHYTHMS = [
    [1, 0.5, 0.5, 1, 1],
    [0.5, 0.5, 1, 0.5, 0.5, 1],
    [1.5, 0.5, 1, 1],
    [1, 1, 0.5, 0.5, 1],
    [0.5, 0.5, 0.5, 0.5, 2],
]
SLOW_RHYTHMS = [
    [2, 1, 1],
    [1, 1, 2],
    [1.5, 0.5, 2],
    [3, 1],
    [1, 0.5, 0.5, 2],
]

SONGS = [
    Song(
        file="MAIN.MID", tempo=104, key="C", minor=False, seed=3,
        sections={
            "I": Section(["C", "G"], lead=False),
            "A": Section(["C", "Am", "F", "G", "C", "Am", "F", "G"]),
            "B": Section(["F", "G", "Em", "Am", "Dm", "G", "C", "G7"]),
        },
        form="IAAB", lead_program=71, comp_program=46, pad_program=48, bass_program=33,
        lead_range=(65, 84), rhythms=SLOW_RHYTHMS + FAST_RHYTHMS[2:4], cadence=[3, -1],
        comp="arp", bass="rootfifth", drums="ballad",
    ),
    Song(  # "Fast 1"
        file="SONG1.MID", tempo=132, key="F", minor=False, seed=11,
        sections={
            "I": Section(["F", "Bb"], lead=False),
            "A": Section(["F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C"]),
            "B": Section(["Bb", "C", "Am", "Dm", "Bb", "C", "F", "C7"]),
        },
        form="IAABA", lead_program=11, comp_program=4, bass_program=33,
        lead_range=(65, 86), rhythms=FAST_RHYTHMS, cadence=[3, -1],
        comp="pop", bass="pop", drums="pop",
    ),
    Song(  # "Slow 1"
        file="SONG2.MID", tempo=80, key="D", minor=False, seed=23,
        sections={
            "I": Section(["D", "G"], lead=False),
            "A": Section(["D", "A", "Bm", "G", "D", "A", "G", "A"]),
            "B": Section(["Em", "A", "F#m", "Bm", "G", "D", "Em", "A7"]),
        },
        form="IABA", lead_program=73, comp_program=24, pad_program=49, bass_program=35,
        lead_range=(69, 88), rhythms=SLOW_RHYTHMS, cadence=[4],
        comp="arp", bass="rootfifth", drums="ballad",
    ),
    Song(  # "Fast 2"
        file="SONG3.MID", tempo=144, key="G", minor=False, seed=37,
        sections={
            "I": Section(["G", "D7"], lead=False),
            "A": Section(["G", "Em", "Am", "D7", "G", "Em", "Am", "D7"]),
            "B": Section(["C", "C", "G", "G", "A7", "A7", "D", "D7"]),
        },
        form="IAABA", lead_program=65, comp_program=0, bass_program=32,
        lead_range=(62, 81), rhythms=FAST_RHYTHMS, cadence=[2, -2],
        comp="offbeat", bass="walk", drums="fast",
    ),
    Song(  # "Rock"
        file="SONG4.MID", tempo=120, key="E", minor=True, seed=41,
        sections={
            "I": Section(["E5", "E5"], lead=False),
            "A": Section(["E5", "G5", "D5", "A5", "E5", "G5", "D5", "B5"]),
            "B": Section(["C5", "D5", "E5", "E5", "C5", "D5", "B5", "B5"]),
        },
        form="IAABA", lead_program=29, comp_program=30, bass_program=34,
        lead_range=(59, 79), rhythms=FAST_RHYTHMS, cadence=[3, -1],
        comp="power", bass="eighths", drums="rock",
    ),
    Song(  # "Slow 2"
        file="SONG5.MID", tempo=72, key="Eb", minor=False, seed=53,
        sections={
            "A": Section(["Eb", "Cm", "Ab", "Bb", "Eb", "Cm", "Ab", "Bb"]),
            "B": Section(["Ab", "Bb", "Gm", "Cm", "Fm", "Bb", "Eb", "Bb7"]),
        },
        form="ABA", lead_program=0, comp_program=46, pad_program=48, bass_program=32,
        lead_range=(65, 84), rhythms=SLOW_RHYTHMS, cadence=[4],
        comp="arp", bass="long", drums="light",
    ),
    Song(  # "Fast 3"
        file="SONG6.MID", tempo=152, key="A", minor=True, seed=67,
        sections={
            "I": Section(["Am", "E7"], lead=False),
            "A": Section(["Am", "F", "G", "E7", "Am", "F", "G", "E7"]),
            "B": Section(["Dm", "G", "C", "Am", "Dm", "E7", "Am", "E7"]),
        },
        form="IAABBA", lead_program=40, comp_program=26, bass_program=38,
        lead_range=(64, 88), rhythms=FAST_RHYTHMS, cadence=[2, -2],
        comp="pop", bass="pop", drums="fast",
    ),
]


def add_line(score, channel, notes, level):
    for start, length, pitch in notes:
        score.add(channel, start, length, pitch, level)


def add_harmony(score, chords, pad_level, bass_level):
    """Each chord as (start, length, pad notes, bass note): held strings over a bass."""
    for start, length, notes, root in chords:
        for pitch in notes:
            score.add(PAD, start, length, pitch, pad_level)
        score.add(BASS, start, length, root, bass_level)


def fanfare():
    """A short brass fanfare over timpani: the winner's piece, played while the scores show."""
    programs = {
        LEAD: ("Brass", 61, 110, 64),
        COMP: ("Timpani", 47, 96, 50),
        PAD: ("Strings", 48, 72, 80),
        BASS: ("Bass", 32, 90, 64),
        DRUM_CHANNEL: ("Drums", 0, 84, 64),
    }
    score = Score(120, programs, random.Random(5))
    add_line(score, LEAD, [(0, 0.5, 67), (0.5, 0.5, 72), (1, 0.5, 76), (1.5, 1.5, 79), (3, 0.5, 76),
                           (3.5, 0.5, 79), (4, 3, 84), (7, 1, 79), (8, 1, 81), (9, 0.5, 79),
                           (9.5, 0.5, 77), (10, 1, 76), (11, 1, 74)], 0.9)
    add_line(score, LEAD, [(12, 3.5, pitch) for pitch in (72, 76, 79, 84)], 0.95)
    add_harmony(score, [(0, 4, (60, 64, 67), 36), (4, 2, (60, 65, 69), 41), (6, 2, (59, 62, 67), 43),
                        (8, 2, (60, 65, 69), 41), (10, 2, (59, 62, 67), 43),
                        (12, 3.5, (55, 60, 64, 67), 36)], 0.7, 0.85)
    add_line(score, COMP, [(beat, 0.5, 43 if beat in (2, 6, 10) else 36)
                           for beat in (0, 2, 4, 6, 8, 10, 11, 11.5, 12)], 0.9)
    for beat in (11, 11.25, 11.5, 11.75):
        score.add(DRUM_CHANNEL, beat, 0.25, SNARE, 0.7 + (beat - 11) * 0.3)
    add_line(score, DRUM_CHANNEL, [(beat, 0.25, drum) for beat in (0, 12) for drum in (CRASH, KICK)], 0.9)
    return score.encode(16)


def lament():
    """A gentle falling phrase in A minor for a game that could not be won."""
    programs = {
        LEAD: ("Clarinet", 71, 104, 64),
        PAD: ("Strings", 48, 76, 72),
        BASS: ("Bass", 32, 88, 64),
    }
    score = Score(80, programs, random.Random(9))
    add_line(score, LEAD, [(0, 1, 76), (1, 1, 74), (2, 1.5, 72), (3.5, 0.5, 71), (4, 1, 69),
                           (5, 1, 65), (6, 2, 68), (8, 3.5, 69)], 0.8)
    add_harmony(score, [(0, 2, (57, 60, 64), 45), (2, 2, (57, 60, 65), 41), (4, 2, (57, 62, 65), 38),
                        (6, 2, (56, 59, 64), 40), (8, 3.5, (57, 60, 64), 33)], 0.65, 0.8)
    return score.encode(12)


def generate(out_dir):
    folder = out_dir / "music"
    folder.mkdir(parents=True, exist_ok=True)
    for song in SONGS:
        (folder / song.file).write_bytes(compose(song))
    (folder / "WIN.MID").write_bytes(fanfare())
    (folder / "LOSE.MID").write_bytes(lament())
