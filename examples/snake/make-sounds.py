#!/usr/bin/env python3
"""Writes the snake's two sounds into sounds/: eat.wav, a short rising blip, and crash.wav, a
falling buzz in noise. Mono, 22050 Hz, 16-bit; the noise comes from a fixed-seed generator, so
every run writes the same bytes.

    python3 make-sounds.py [folder]    (default: sounds)
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.7 * 32767


def envelope(i, length, attack=0.01):
    """Rises over the first `attack` seconds and falls to silence at the end."""
    t = i / RATE
    rise = min(1.0, t / attack)
    return rise * (1.0 - i / length)


def blip(seconds=0.12, start=520.0, end=1040.0):
    length = int(seconds * RATE)
    phase = 0.0
    samples = []
    for i in range(length):
        frequency = start * (end / start) ** (i / length)
        phase += 2 * math.pi * frequency / RATE
        samples.append(math.copysign(1.0, math.sin(phase)) * 0.5 * envelope(i, length))
    return samples


def crash(seconds=0.45, start=220.0, end=55.0):
    length = int(seconds * RATE)
    state = 12345
    phase = 0.0
    samples = []
    for i in range(length):
        # A linear congruential generator (the C standard's example), for noise that is the same everywhere
        state = (state * 1103515245 + 12345) % 2**31
        noise = state / 2**30 - 1.0
        frequency = start * (end / start) ** (i / length)
        phase += 2 * math.pi * frequency / RATE
        tone = 1.0 if math.sin(phase) >= 0 else -1.0
        samples.append((0.6 * tone + 0.4 * noise) * 0.6 * envelope(i, length, 0.005))
    return samples


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * PEAK))) for s in samples))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "sounds"
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "eat.wav"), blip())
    write(os.path.join(folder, "crash.wav"), crash())


if __name__ == "__main__":
    main()
