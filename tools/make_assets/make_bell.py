#!/usr/bin/env python3
"""Synthesises the bicycle bell ("ding-ding") played when a verdict dialog opens:
    make_bell.py <assets folder>
writes sounds/bicycle-bell_08.wav, 16-bit PCM mono 44.1 kHz, 1.2 s, peak at -3 dBFS.

A struck dome bell rings in inharmonic partials that die away at different rates: the
fundamental longest, the upper partials quickly. A close pair of partials near the
fundamental beats slowly, which gives the shimmer. Each strike starts with a short click
of the hammer. Seeded, so a rerun gives the same file.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 44100
DURATION = 1.2
PEAK_DBFS = -3.0

# (frequency in Hz, relative amplitude, decay time constant in s)
PARTIALS = [
    (2093.0, 1.00, 0.55),
    (2099.0, 0.55, 0.50),   # beats against the fundamental at ~6 Hz
    (3271.0, 0.35, 0.22),
    (4890.0, 0.28, 0.14),
    (5765.0, 0.16, 0.09),
    (7310.0, 0.10, 0.05),
    (1046.0, 0.06, 0.30),   # faint body resonance under the dome
]
# (start in s, loudness): the second strike follows quickly and a little softer.
STRIKES = [(0.0, 1.0), (0.17, 0.8)]


def bell():
    rng = random.Random(8)
    n = int(RATE * DURATION)
    out = [0.0] * n
    for start, loudness in STRIKES:
        first = int(start * RATE)
        phases = [rng.uniform(0, 2 * math.pi) for _ in PARTIALS]
        for i in range(first, n):
            t = (i - first) / RATE
            attack = min(1.0, t / 0.0015)  # 1.5 ms: no click from a jump
            s = 0.0
            for (freq, amp, tau), phase in zip(PARTIALS, phases):
                s += amp * math.exp(-t / tau) * math.sin(2 * math.pi * freq * t + phase)
            out[i] += loudness * attack * s
        # Hammer click: a few milliseconds of noise, differentiated to keep it bright.
        prev = 0.0
        for i in range(first, min(n, first + int(0.006 * RATE))):
            t = (i - first) / RATE
            white = rng.uniform(-1, 1)
            out[i] += loudness * 0.25 * math.exp(-t / 0.0012) * (white - prev)
            prev = white
    # Fade the last 60 ms so the file ends in silence.
    fade = int(0.06 * RATE)
    for k in range(fade):
        out[n - fade + k] *= 1 - (k + 1) / fade
    peak = max(abs(v) for v in out)
    gain = (10 ** (PEAK_DBFS / 20)) * 32767 / peak
    return [int(round(v * gain)) for v in out]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_bell.py <assets folder>")
    out = os.path.join(sys.argv[1], "sounds")
    os.makedirs(out, exist_ok=True)
    samples = bell()
    with wave.open(os.path.join(out, "bicycle-bell_08.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


if __name__ == "__main__":
    main()
