"""A small writer of standard MIDI files (format 1) with running status."""
import struct

TICKS_PER_BEAT = 480


def variable_length(value):
    """MIDI's variable-length quantity: seven bits a byte, high bit set on all but the last."""
    if value < 0 or value > 0x0FFFFFFF:
        raise ValueError("delta time out of range: %d" % value)
    groups = [value & 0x7F]
    value >>= 7
    while value:
        groups.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(groups))


class Track:
    """Events at absolute ticks; at one tick, lower order sorts first (notes off before on)."""

    def __init__(self, name):
        self.events = []
        self.meta(0, 0x03, name.encode("ascii"))

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, ("meta", kind, bytes(data))))

    def channel(self, tick, status, data, order=2):
        for byte in data:
            if not 0 <= byte <= 0x7F:
                raise ValueError("MIDI data byte out of range: %d" % byte)
        self.events.append((tick, order, ("channel", status, bytes(data))))

    def tempo(self, tick, beats_per_minute):
        micros = round(60_000_000 / beats_per_minute)
        self.meta(tick, 0x51, micros.to_bytes(3, "big"))

    def time_signature(self, tick, numerator, denominator_power):
        self.meta(tick, 0x58, bytes([numerator, denominator_power, 24, 8]))

    def program(self, tick, channel, program):
        self.channel(tick, 0xC0 | channel, [program], order=1)

    def controller(self, tick, channel, number, value):
        self.channel(tick, 0xB0 | channel, [number, value], order=1)

    def note(self, start, length, channel, pitch, velocity):
        """A note-off is a note-on with velocity 0, so long runs share one running status."""
        self.channel(start, 0x90 | channel, [pitch, velocity], order=3)
        self.channel(start + length, 0x90 | channel, [pitch, 0], order=2)

    def encode(self, end_tick):
        out = bytearray()
        now = 0
        running = None
        for tick, _, event in sorted(self.events, key=lambda e: (e[0], e[1])):
            out += variable_length(tick - now)
            now = tick
            if event[0] == "meta":
                _, kind, data = event
                out += bytes([0xFF, kind]) + variable_length(len(data)) + data
                running = None
            else:
                _, status, data = event
                if status != running:
                    out.append(status)
                    running = status
                out += data
        out += variable_length(max(0, end_tick - now)) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(out)) + bytes(out)


def midi_bytes(tracks, end_tick):
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_BEAT)
    return header + b"".join(track.encode(end_tick) for track in tracks)
