"""Composes songs from a chord chart: a lead melody, chords, bass and drums.

A song is a set of named sections (a chord per bar) played in a form such as "IAABA". The
melody of each section is written once from a seeded generator and repeats wherever the
section returns, which is what makes a tune recognisable; chords, bass line and drums follow
per-song patterns. Everything is in beats; the MIDI writer turns beats into ticks.
"""
import random
from dataclasses import dataclass, field

from midi_file import TICKS_PER_BEAT, Track, midi_bytes

NOTE_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_SHAPES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11),
    "sus4": (0, 5, 7),
    "dim": (0, 3, 6),
    "5": (0, 7),
}
MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)
BEATS_PER_BAR = 4
DRUM_CHANNEL = 9
KICK, SIDE_STICK, SNARE, CLOSED_HAT, PEDAL_HAT, OPEN_HAT = 36, 37, 38, 42, 44, 46
LOW_TOM, MID_TOM, HIGH_TOM, CRASH, RIDE = 45, 47, 50, 49, 51


def parse_chord(name):
    """"F#m7" -> (pitch class of the root, intervals above it)."""
    root = NOTE_CLASSES[name[0]]
    rest = name[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return root % 12, CHORD_SHAPES[rest]


def chord_classes(name):
    root, shape = parse_chord(name)
    return sorted({(root + step) % 12 for step in shape})


def nearest_in(pitch, classes, low, high):
    candidates = [p for p in range(low, high + 1) if p % 12 in classes]
    return min(candidates, key=lambda p: (abs(p - pitch), p))


@dataclass
class Section:
    chords: list
    lead: bool = True


@dataclass
class Song:
    file: str
    tempo: int
    key: str
    minor: bool
    sections: dict
    form: str
    lead_program: int
    comp_program: int
    bass_program: int
    pad_program: int = -1
    counter_program: int = 48
    lead_range: tuple = (67, 86)
    rhythms: list = field(default_factory=list)
    cadence: list = field(default_factory=lambda: [2, 2])
    comp: str = "pop"
    bass: str = "pop"
    drums: str = "pop"
    seed: int = 1


def scale_classes(song):
    tonic = parse_chord(song.key)[0]
    return [(tonic + step) % 12 for step in (MINOR if song.minor else MAJOR)]


def melody_classes(scale, chord):
    """The key's scale with the chord's own tones where they differ by a semitone (a minor
    key's raised seventh under its dominant chord, for instance)."""
    tones = chord_classes(chord)
    result = set(tones)
    for pc in scale:
        if all(min((pc - t) % 12, (t - pc) % 12) != 1 for t in tones):
            result.add(pc)
    return sorted(result)


class MelodyWriter:
    """Walks through a section: chord tones on strong beats, scale steps between them."""

    def __init__(self, song, rng):
        self.song = song
        self.rng = rng
        self.scale = scale_classes(song)
        low, high = song.lead_range
        self.pitch = (low + high) // 2
        self.direction = 1

    def strong_note(self, chord):
        low, high = self.song.lead_range
        target = self.pitch + self.direction * self.rng.choice([0, 2, 3, 4, 5])
        return nearest_in(max(low, min(high, target)), chord_classes(chord), low, high)

    def passing_note(self, chord):
        low, high = self.song.lead_range
        classes = melody_classes(self.scale, chord)
        steps = self.rng.choice([1, 1, 1, 2])
        pitch = self.pitch
        for _ in range(steps):
            pitch += self.direction
            while pitch % 12 not in classes:
                pitch += self.direction
        return max(low, min(high, pitch))

    def turn_at_edges(self):
        low, high = self.song.lead_range
        if self.pitch >= high - 2:
            self.direction = -1
        elif self.pitch <= low + 2:
            self.direction = 1
        elif self.rng.random() < 0.3:
            self.direction = -self.direction

    def bar(self, chord, cell):
        notes, beat = [], 0.0
        for length in cell:
            if length < 0:
                beat -= length
                continue
            strong = beat in (0.0, 2.0) or length >= 1.5
            self.pitch = self.strong_note(chord) if strong else self.passing_note(chord)
            notes.append((beat, length, self.pitch))
            self.turn_at_edges()
            beat += length
        return notes

    def resolve(self, chord, notes):
        """A section's last note lands on the root of its last chord."""
        low, high = self.song.lead_range
        beat, length, pitch = notes[-1]
        root = parse_chord(chord)[0]
        notes[-1] = (beat, length, nearest_in(pitch, [root], low, high))
        self.pitch = notes[-1][2]


def rhythm_plan(song, bars, rng):
    """Bars 1 and 3 share a rhythm, as do 5 and 7; the last bar is the cadence."""
    cells = [rng.choice(song.rhythms) for _ in range(3)]
    plan = [cells[(0, 1, 0, 2)[i % 4]] for i in range(bars)]
    plan[-1] = song.cadence
    return plan


def snap(notes, chord, writer):
    """Repeats a remembered bar over a new chord: strong notes move to its chord tones."""
    low, high = writer.song.lead_range
    classes = chord_classes(chord)
    scale = melody_classes(writer.scale, chord)
    result = []
    for beat, length, pitch in notes:
        strong = beat in (0.0, 2.0) or length >= 1.5
        result.append((beat, length, nearest_in(pitch, classes if strong else scale, low, high)))
    return result


def section_melody(song, section, seed):
    """The melody of one section as (bar, beat, length, pitch); the second half of an
    eight-bar section answers the first with the same bars over its own chords."""
    rng = random.Random(seed)
    writer = MelodyWriter(song, rng)
    chords = section.chords
    plan = rhythm_plan(song, len(chords), rng)
    bars = []
    for index, chord in enumerate(chords):
        if index >= 4 and index < len(chords) - 1:
            bars.append(snap(bars[index - 4], chord, writer))
        else:
            bars.append(writer.bar(chord, plan[index]))
    writer.resolve(chords[-1], bars[-1])
    return [(bar, beat, length, pitch) for bar, notes in enumerate(bars) for beat, length, pitch in notes]


def voicing(chord, previous, low=50, high=70):
    """The inversion of the chord, three or four notes, that moves least from the last one."""
    classes = chord_classes(chord)
    options = []
    for bottom in range(low, high - 6):
        if bottom % 12 not in classes:
            continue
        notes = [bottom]
        for pc in classes[classes.index(bottom % 12) + 1 :] + classes[: classes.index(bottom % 12)]:
            notes.append(notes[-1] + (pc - notes[-1]) % 12)
        if notes[-1] <= high:
            options.append(notes)
    centre = sum(previous) / len(previous)
    return min(options, key=lambda v: (abs(sum(v) / len(v) - centre), v[0]))


COMP_PATTERNS = {
    "sustain": [(0, 4, 0.8)],
    "halves": [(0, 2, 0.85), (2, 2, 0.75)],
    "pop": [(0, 1.5, 0.9), (1.5, 1, 0.75), (2.5, 1.5, 0.8)],
    "offbeat": [(0.5, 0.4, 0.8), (1.5, 0.4, 0.7), (2.5, 0.4, 0.8), (3.5, 0.4, 0.7)],
    "backbeat": [(1, 0.8, 0.85), (3, 0.8, 0.85)],
}


def comp_notes(chord, voiced, style, bar_start):
    if style == "arp":
        order = [0, 1, 2, 1, len(voiced) - 1, 1, 2, 1]
        return [(bar_start + 0.5 * i, 0.5, voiced[min(k, len(voiced) - 1)], 0.7) for i, k in enumerate(order)]
    if style == "power":
        root = voiced[0] - 12 if voiced[0] >= 52 else voiced[0]
        root = nearest_in(root, [parse_chord(chord)[0]], 40, 55)
        return [(bar_start + 0.5 * i, 0.45, p, 0.95 if i % 2 == 0 else 0.75) for i in range(8) for p in (root, root + 7, root + 12)]
    return [(bar_start + beat, length, p, level) for beat, length, level in COMP_PATTERNS[style] for p in voiced]


def bass_line(chord, next_chord, style, bar_start):
    root, shape = parse_chord(chord)
    low = nearest_in(40, [root], 33, 47)
    fifth = low + 7
    third = low + shape[1] if len(shape) > 1 else low + 7
    approach = nearest_in(low, [parse_chord(next_chord)[0]], 33, 47)
    approach += -1 if approach > low else 1
    patterns = {
        "long": [(0, 4, low)],
        "root": [(b, 0.9, low) for b in range(4)],
        "rootfifth": [(0, 2, low), (2, 2, fifth)],
        "pop": [(0, 1.5, low), (1.5, 0.5, low), (2, 1, fifth), (3, 0.5, low + 12), (3.5, 0.5, fifth)],
        "eighths": [(0.5 * i, 0.45, low) for i in range(8)],
        "walk": [(0, 1, low), (1, 1, third), (2, 1, fifth), (3, 1, approach)],
    }
    return [(bar_start + beat, length, pitch) for beat, length, pitch in patterns[style]]


DRUM_PATTERNS = {
    "pop": [(KICK, (0, 1.5, 2)), (SNARE, (1, 3)), (CLOSED_HAT, tuple(0.5 * i for i in range(8)))],
    "rock": [(KICK, (0, 0.5, 2, 2.5)), (SNARE, (1, 3)), (CLOSED_HAT, tuple(0.5 * i for i in range(7))), (OPEN_HAT, (3.5,))],
    "fast": [(KICK, (0, 2)), (SNARE, (1, 3)), (RIDE, tuple(0.5 * i for i in range(8))), (PEDAL_HAT, (1, 3))],
    "ballad": [(KICK, (0, 2.5)), (SIDE_STICK, (1, 3)), (CLOSED_HAT, (0, 1, 2, 3))],
    "light": [(KICK, (0,)), (RIDE, (0, 1, 2, 3)), (SIDE_STICK, (3,))],
}


def drum_bar(style, bar_start, fill, accent):
    hits = []
    for drum, beats in DRUM_PATTERNS[style]:
        for beat in beats:
            if fill and beat >= 3 and drum != KICK:
                continue
            level = 0.95 if beat in (0, 2) else 0.75
            hits.append((bar_start + beat, drum, level))
    if fill:
        for i, drum in enumerate((SNARE, HIGH_TOM, MID_TOM, LOW_TOM)):
            hits.append((bar_start + 3 + 0.25 * i, drum, 0.8 + 0.05 * i))
    if accent:
        hits.append((bar_start, CRASH, 0.85))
    return hits


class Score:
    """Collects notes in beats on the lead, chord, pad, bass and drum tracks."""

    def __init__(self, tempo, programs, rng):
        self.tempo = tempo
        self.rng = rng
        self.tracks = {}
        self.conductor = Track("Tempo")
        self.conductor.tempo(0, tempo)
        self.conductor.time_signature(0, 4, 2)
        for channel, (name, program, volume, pan) in programs.items():
            track = Track(name)
            if channel != DRUM_CHANNEL:
                track.program(0, channel, program)
            track.controller(0, channel, 7, volume)
            track.controller(0, channel, 10, pan)
            track.controller(0, channel, 91, 48)
            self.tracks[channel] = track

    def add(self, channel, start, length, pitch, level):
        """Velocity from a level 0..1 with a little human unevenness."""
        velocity = max(1, min(127, round(level * 100 + self.rng.uniform(-6, 6))))
        ticks = round(start * TICKS_PER_BEAT)
        duration = max(1, round(length * TICKS_PER_BEAT) - 12)
        self.tracks[channel].note(ticks, duration, channel, pitch, velocity)

    def encode(self, beats):
        end = round(beats * TICKS_PER_BEAT)
        return midi_bytes([self.conductor] + list(self.tracks.values()), end)


LEAD, COMP, PAD, BASS, COUNTER = 0, 1, 2, 3, 4


def song_programs(song):
    programs = {
        LEAD: ("Lead", song.lead_program, 104, 64),
        COMP: ("Chords", song.comp_program, 72, 44),
        BASS: ("Bass", song.bass_program, 96, 64),
        DRUM_CHANNEL: ("Drums", 0, 84, 64),
        COUNTER: ("Counter", song.counter_program, 66, 92),
    }
    if song.pad_program >= 0:
        programs[PAD] = ("Pad", song.pad_program, 58, 84)
    return programs


def counter_pitch(song, chord, pitch):
    """The harmony voice: the nearest tone of the scale at least a third below the tune."""
    classes = melody_classes(scale_classes(song), chord)
    below = pitch - 3
    while below % 12 not in classes:
        below -= 1
    return below


def play_melody(score, song, section, melody, bar_offset, repeat):
    """The tune; when a section comes back, a second voice sings a third below it."""
    for bar, beat, length, pitch in melody:
        start = (bar_offset + bar) * BEATS_PER_BAR + beat
        score.add(LEAD, start, length, pitch, 0.85 if beat == 0 else 0.75)
        if repeat:
            score.add(COUNTER, start, length, counter_pitch(song, section.chords[bar], pitch), 0.6)


def play_band(score, song, section, bar_offset, voiced):
    chords = section.chords
    for index, chord in enumerate(chords):
        start = (bar_offset + index) * BEATS_PER_BAR
        voiced = voicing(chord, voiced)
        for beat, length, pitch, level in comp_notes(chord, voiced, song.comp, start):
            score.add(COMP, beat, length, pitch, level)
        if song.pad_program >= 0:
            for pitch in voiced:
                score.add(PAD, start, BEATS_PER_BAR, pitch, 0.6)
        following = chords[(index + 1) % len(chords)]
        for beat, length, pitch in bass_line(chord, following, song.bass, start):
            score.add(BASS, beat, length, pitch, 0.85)
        if song.drums != "none":
            fill = index == len(chords) - 1
            for beat, drum, level in drum_bar(song.drums, start, fill, index == 0):
                score.add(DRUM_CHANNEL, beat, 0.25, drum, level)
    return voiced


def final_chord(score, song, bar_offset, voiced):
    """The closing bar: the tonic held, with a last cymbal, so a loop restarts cleanly."""
    start = bar_offset * BEATS_PER_BAR
    tonic = song.key + ("m" if song.minor else "")
    for pitch in voicing(tonic, voiced):
        score.add(COMP, start, 3.5, pitch, 0.8)
    root = nearest_in(40, [parse_chord(tonic)[0]], 33, 47)
    score.add(BASS, start, 3.5, root, 0.85)
    low, high = song.lead_range
    score.add(LEAD, start, 3.5, nearest_in((low + high) // 2, [parse_chord(tonic)[0]], low, high), 0.8)
    if song.drums != "none":
        score.add(DRUM_CHANNEL, start, 0.25, KICK, 0.9)
        score.add(DRUM_CHANNEL, start, 0.25, CRASH, 0.8)


def compose(song):
    """The song as SMF bytes: every section in form order, then one closing bar."""
    score = Score(song.tempo, song_programs(song), random.Random(song.seed * 7919))
    melodies = {name: section_melody(song, section, song.seed * 101 + ord(name)) for name, section in song.sections.items()}
    bar, voiced = 0, [57, 60, 64]
    for index, name in enumerate(song.form):
        section = song.sections[name]
        voiced = play_band(score, song, section, bar, voiced)
        if section.lead:
            play_melody(score, song, section, melodies[name], bar, name in song.form[:index])
        bar += len(section.chords)
    final_chord(score, song, bar, voiced)
    return score.encode((bar + 1) * BEATS_PER_BAR)
