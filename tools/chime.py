#!/usr/bin/env python3
"""Synthesises begin.wav, the about box's short chime: two soft bell notes
(a rising fifth) with a few inharmonic partials and an exponential decay.

    python3 tools/chime.py resources/begin.wav
"""
import math
import struct
import sys
import wave

RATE = 22050
LENGTH = 1.3  # seconds

# (start in seconds, fundamental in Hz, loudness)
NOTES = [(0.00, 659.26, 0.55),   # E5
         (0.18, 987.77, 0.45)]   # B5
# Bell-like partials: ratio to the fundamental, relative loudness, decay rate.
PARTIALS = [(1.0, 1.0, 3.2), (2.0, 0.35, 5.0), (2.76, 0.18, 7.5), (5.4, 0.06, 11.0)]


def sample(t):
    v = 0.0
    for start, freq, loud in NOTES:
        u = t - start
        if u < 0:
            continue
        attack = min(1.0, u / 0.006)   # a few milliseconds, no click
        for ratio, amp, decay in PARTIALS:
            v += loud * amp * attack * math.exp(-decay * u) * math.sin(2 * math.pi * freq * ratio * u)
    return v


def main(path):
    n = int(RATE * LENGTH)
    raw = [sample(i / RATE) for i in range(n)]
    peak = max(abs(x) for x in raw) or 1.0
    fade = int(RATE * 0.05)
    frames = bytearray()
    for i, x in enumerate(raw):
        if i > n - fade:
            x *= (n - i) / fade
        frames += struct.pack('<h', int(0.6 * 32767 * x / peak))
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'begin.wav')
