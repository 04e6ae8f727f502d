#!/usr/bin/env python3
"""What a raw recording holds: its length, its level and its main frequency.

Reads signed 16-bit little-endian interleaved PCM (what SDL's "disk" audio driver
writes) with the standard library only, and prints three lines:

    length: 16.09 s (sound from 0.35 s to 16.09 s)
    level: -17.0 dBFS RMS over the sound (peak -8.8 dBFS)
    main frequency: 440.0 Hz

Levels are relative to full scale (a full-scale square wave is 0 dBFS RMS, a
full-scale sine -3 dBFS). The main frequency is the strongest peak of the averaged
spectrum (Hann window, 16384-point FFT, up to 8 windows from the sound, refined by
parabolic interpolation).

Usage: heard.py FILE [--rate 44100] [--channels 2] [--expect-hz F] [--expect-dbfs L]
With --expect-hz / --expect-dbfs a verdict follows the figure (a match: within 3 Hz
or 1 %, whichever is more; within 3 dB). Exit status 0, or 2 when the file holds no
sound at all.
"""

import argparse
import array
import cmath
import math
import sys

FFT_SIZE = 16384
MAX_WINDOWS = 8
# Samples quieter than this (about -60 dBFS) count as silence.
SILENCE = 33


def read_samples(path, channels):
    """Every sample, channels interleaved, whole frames only."""
    data = array.array("h")
    with open(path, "rb") as f:
        raw = f.read()
    raw = raw[: len(raw) - len(raw) % (2 * channels)]
    data.frombytes(raw)
    if sys.byteorder != "little":
        data.byteswap()
    return data


def fft(values):
    """In-place iterative radix-2 FFT of a list of complex numbers."""
    n = len(values)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            values[i], values[j] = values[j], values[i]
    size = 2
    while size <= n:
        step = cmath.exp(-2j * math.pi / size)
        half = size // 2
        twiddles = [1 + 0j]
        for _ in range(half - 1):
            twiddles.append(twiddles[-1] * step)
        for start in range(0, n, size):
            for k in range(half):
                a = values[start + k]
                b = values[start + k + half] * twiddles[k]
                values[start + k] = a + b
                values[start + k + half] = a - b
        size *= 2
    return values


def main_frequency(mono, rate):
    """Strongest frequency of mono (a list of floats), or None when too short."""
    if len(mono) < FFT_SIZE:
        return None
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / (FFT_SIZE - 1)) for i in range(FFT_SIZE)]
    count = min(MAX_WINDOWS, len(mono) // FFT_SIZE)
    # Windows spread evenly over the sound.
    spacing = (len(mono) - FFT_SIZE) // max(1, count - 1) if count > 1 else 0
    power = [0.0] * (FFT_SIZE // 2)
    for w in range(count):
        start = w * spacing
        chunk = [complex(mono[start + i] * window[i]) for i in range(FFT_SIZE)]
        spectrum = fft(chunk)
        for k in range(FFT_SIZE // 2):
            power[k] += abs(spectrum[k]) ** 2
    lowest = max(1, int(20 * FFT_SIZE / rate))  # ignore anything below 20 Hz
    peak = max(range(lowest, FFT_SIZE // 2 - 1), key=lambda k: power[k])
    # Parabolic interpolation on the log magnitudes around the peak bin.
    a, b, c = (math.log(power[k] + 1e-30) for k in (peak - 1, peak, peak + 1))
    denominator = a - 2 * b + c
    offset = 0.5 * (a - c) / denominator if denominator != 0 else 0.0
    return (peak + offset) * rate / FFT_SIZE


def dbfs(value):
    return 20 * math.log10(value) if value > 0 else float("-inf")


def main():
    parser = argparse.ArgumentParser(description="Length, level and main frequency of raw 16-bit PCM.")
    parser.add_argument("file")
    parser.add_argument("--rate", type=int, default=44100)
    parser.add_argument("--channels", type=int, default=2)
    parser.add_argument("--expect-hz", type=float)
    parser.add_argument("--expect-dbfs", type=float)
    args = parser.parse_args()

    samples = read_samples(args.file, args.channels)
    frames = len(samples) // args.channels
    print(f"length: {frames / args.rate:.2f} s", end="")
    first = next((i for i, v in enumerate(samples) if abs(v) > SILENCE), None)
    if first is None:
        print(" (all silence)")
        print("level: silence")
        print("main frequency: none (nothing was heard)")
        return 2
    last = len(samples) - 1 - next(i for i, v in enumerate(reversed(samples)) if abs(v) > SILENCE)
    first_frame = first // args.channels
    last_frame = last // args.channels
    print(f" (sound from {first_frame / args.rate:.2f} s to {(last_frame + 1) / args.rate:.2f} s)")

    sound = samples[first_frame * args.channels : (last_frame + 1) * args.channels]
    rms = math.sqrt(sum(v * v for v in sound) / len(sound)) / 32768
    peak = max(abs(v) for v in sound) / 32768
    level = dbfs(rms)
    line = f"level: {level:.1f} dBFS RMS over the sound (peak {dbfs(peak):.1f} dBFS)"
    if args.expect_dbfs is not None:
        verdict = "as expected" if abs(level - args.expect_dbfs) <= 3 else "NOT as expected"
        line += f", {verdict} (about {args.expect_dbfs:.1f} dBFS)"
    print(line)

    channels = args.channels
    mono = [sum(sound[i * channels + c] for c in range(channels)) / channels
            for i in range(len(sound) // channels)]
    frequency = main_frequency(mono, args.rate)
    if frequency is None:
        print("main frequency: unknown (under 0.4 s of sound)")
        return 0
    line = f"main frequency: {frequency:.1f} Hz"
    if args.expect_hz is not None:
        matches = abs(frequency - args.expect_hz) <= max(3.0, args.expect_hz * 0.01)
        line += f", {'matches' if matches else 'does NOT match'} the demo's {args.expect_hz:g} Hz tone"
    print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
