#!/usr/bin/env python3
"""Looks at a sound without a speaker: prints its measurements and draws a PNG with the
waveform on top and a spectrogram below (time left to right, 0-11 kHz bottom to top on a
log scale, louder is brighter).

    tools/audio/inspect_sound.py data/Sound/SFX/Coin.ogg -o /tmp/coin.png
    tools/audio/inspect_sound.py data/Sound/Music/MapTheme.ogg --seconds 8 -o /tmp/map.png

Standard library only (the FFT and the PNG writer are a few lines each).
"""

import argparse
import cmath
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audiokit  # noqa: E402


def fft(values):
    n = len(values)
    if n == 1:
        return list(values)
    even = fft(values[0::2])
    odd = fft(values[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k] = even[k] + t
        out[k + n // 2] = even[k] - t
    return out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def heat(v):
    """0..1 to a dark-blue, magenta, yellow, white ramp."""
    v = max(0.0, min(1.0, v))
    r = min(1.0, v * 2.0)
    g = max(0.0, min(1.0, v * 2.0 - 0.8))
    b = 0.35 + 0.65 * math.sin(math.pi * v) if v < 0.9 else v
    return [int(255 * r), int(255 * g), int(255 * min(1.0, b))]


def draw(channels, rate, path, width=900, wave_height=120, spec_height=260):
    mono = [sum(ch[i] for ch in channels) / len(channels) for i in range(len(channels[0]))]
    count = len(mono)
    rows = [[[16, 16, 24] for _ in range(width)] for _ in range(wave_height + spec_height)]
    mid = wave_height // 2
    for x in range(width):
        a = x * count // width
        b = max(a + 1, (x + 1) * count // width)
        lo, hi = min(mono[a:b]), max(mono[a:b])
        for y in range(int(mid - hi * mid), int(mid - lo * mid) + 1):
            if 0 <= y < wave_height:
                rows[y][x] = [120, 220, 140]
        rows[mid][x] = [60, 60, 80]
    size = 1024
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    top_hz = min(11000.0, rate / 2)
    bins = [0] * spec_height
    for y in range(spec_height):
        f = 60.0 * (top_hz / 60.0) ** (y / (spec_height - 1))
        bins[spec_height - 1 - y] = min(size // 2 - 1, int(f * size / rate))
    for x in range(width):
        centre = x * count // width
        frame = [
            (mono[centre - size // 2 + i] if 0 <= centre - size // 2 + i < count else 0.0) * window[i] for i in range(size)
        ]
        spectrum = fft(frame)
        for y in range(spec_height):
            level = audiokit.db(abs(spectrum[bins[y]]) / (size / 4))
            rows[wave_height + y][x] = heat((level + 80.0) / 80.0)
    write_png(path, width, wave_height + spec_height, [sum(row, []) for row in rows])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sound", help="an .ogg or a 16-bit .wav")
    parser.add_argument("-o", "--png", help="draw the waveform and spectrogram here")
    parser.add_argument("--seconds", type=float, help="draw only the first this many seconds")
    args = parser.parse_args()
    if args.sound.endswith(".ogg"):
        rate, channels = audiokit.decode_ogg(args.sound)
    else:
        rate, channels = audiokit.read_wav(args.sound)
    frames = len(channels[0])
    print(
        "%s: %d channel(s), %d Hz, %d samples (%.3f s), peak %.1f dBFS, loudness %.1f dB, DC %.5f, seam %.2f"
        % (
            args.sound,
            len(channels),
            rate,
            frames,
            frames / rate,
            audiokit.db(audiokit.peak(channels)),
            audiokit.loudness(channels, rate),
            audiokit.dc_offset(channels),
            audiokit.seam_ratio(channels),
        )
    )
    if args.png:
        if args.seconds:
            channels = [ch[: int(args.seconds * rate)] for ch in channels]
        draw(channels, rate, args.png)


if __name__ == "__main__":
    main()
