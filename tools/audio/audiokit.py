"""Small kit shared by make_effects.py and make_music.py: note names, WAV files, the Vorbis
encoder and the measurements that stand in for listening (peak, loudness, DC, loop seam).

Standard library only, so regenerating the sounds needs nothing but the Debian tools that
install-tools.sh installs.
"""

import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 44100

# The one music event: the two themes play together, "FadeParameter" 0 gives the map theme,
# 1 the level theme (make_music.py renders both stems to the same length).
MUSIC_STEMS = ["Sound/Music/MapTheme.ogg", "Sound/Music/LevelTheme.ogg"]
MUSIC_EVENT = {"bus": "bus:/Music", "loop": True, "parameter": "FadeParameter", "stems": MUSIC_STEMS}

_LETTERS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class AudioError(Exception):
    pass


def midi_note(name):
    """MIDI number of "C4" (60), "F#3", "Bb5"; an integer passes through."""
    if isinstance(name, int):
        return name
    text = str(name).strip()
    if not text or text[0].upper() not in _LETTERS:
        raise AudioError("not a note name: %r" % name)
    semis = _LETTERS[text[0].upper()]
    i = 1
    while i < len(text) and text[i] in "#b":
        semis += 1 if text[i] == "#" else -1
        i += 1
    try:
        octave = int(text[i:])
    except ValueError:
        raise AudioError("not a note name: %r" % name) from None
    return 12 * (octave + 1) + semis


def hz(value):
    """A frequency given as Hz or as a note name."""
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return float(value)
    return 440.0 * 2.0 ** ((midi_note(value) - 69) / 12.0)


def db(x):
    return 20.0 * math.log10(x) if x > 1e-12 else -240.0


def undb(d):
    return 10.0 ** (d / 20.0)


def need_tool(name):
    if shutil.which(name) is None:
        raise AudioError("%s is not installed; run tools/audio/install-tools.sh" % name)


# --- WAV in and out -------------------------------------------------------------------------


def write_wav(path, channels, rate=RATE):
    """Writes float channels (lists of equal length, -1..1) as 16-bit PCM."""
    frames = len(channels[0])
    data = array.array("h", bytes(2 * frames * len(channels)))
    k = 0
    for i in range(frames):
        for ch in channels:
            v = ch[i]
            v = 1.0 if v > 1.0 else (-1.0 if v < -1.0 else v)
            data[k] = int(round(v * 32767.0))
            k += 1
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(len(channels))
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(data.tobytes())


def read_wav(path):
    """(rate, channels as float lists) of a 16-bit PCM WAV."""
    with wave.open(path, "rb") as src:
        if src.getsampwidth() != 2:
            raise AudioError("%s: expected 16-bit samples" % path)
        count = src.getnchannels()
        rate = src.getframerate()
        data = array.array("h", src.readframes(src.getnframes()))
    if sys.byteorder != "little":
        data.byteswap()
    return rate, [[v / 32768.0 for v in data[c::count]] for c in range(count)]


# --- Vorbis ---------------------------------------------------------------------------------


def encode_ogg(wav_path, ogg_path, quality, serial):
    """Encodes with oggenc; a fixed stream serial keeps regenerated files byte-identical."""
    need_tool("oggenc")
    os.makedirs(os.path.dirname(ogg_path) or ".", exist_ok=True)
    subprocess.run(
        ["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", ogg_path, wav_path],
        check=True,
    )


def decode_ogg(ogg_path):
    """(rate, channels) of an OGG file, decoded by oggdec."""
    need_tool("oggdec")
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "decoded.wav")
        subprocess.run(["oggdec", "-Q", "-o", wav_path, ogg_path], check=True)
        return read_wav(wav_path)


# --- Measurements ---------------------------------------------------------------------------


def highpass(samples, cutoff, rate=RATE, q=0.7071):
    """Second-order high-pass: the state-variable filter make_effects.py shapes voices with."""
    g = math.tan(math.pi * cutoff / rate)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    ic1 = ic2 = 0.0
    out = [0.0] * len(samples)
    for i, v0 in enumerate(samples):
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        out[i] = v0 - k * v1 - v2
    return out


def peak(channels):
    return max(max(abs(v) for v in ch) for ch in channels)


def rms(samples):
    return math.sqrt(sum(v * v for v in samples) / max(1, len(samples)))


def loudness(channels, rate=RATE, window=0.1):
    """A rough short-term loudness in dB: the loudest 100 ms of the signal after a 150 Hz
    high-pass (the ear hears little of the lows on the small speakers these games meet)."""
    mono = [sum(ch[i] for ch in channels) / len(channels) for i in range(len(channels[0]))]
    weighted = highpass(mono, 150.0, rate)
    size = int(window * rate)
    hop = max(1, size // 10)
    squares = [v * v for v in weighted] + [0.0] * size
    prefix = [0.0]
    total = 0.0
    for v in squares:
        total += v
        prefix.append(total)
    best = 0.0
    for start in range(0, max(1, len(weighted)), hop):
        best = max(best, prefix[start + size] - prefix[start])
    return db(math.sqrt(best / size))


def dc_offset(channels):
    return max(abs(sum(ch) / len(ch)) for ch in channels)


def seam_ratio(channels):
    """How much the jump from the last sample back to the first stands out against the
    signal's own sample-to-sample steps (1 or below: the seam cannot be told apart)."""
    worst = 0.0
    for ch in channels:
        steps = sorted(abs(ch[i + 1] - ch[i]) for i in range(len(ch) - 1))
        typical = steps[int(0.99 * (len(steps) - 1))] or 1e-9
        worst = max(worst, abs(ch[0] - ch[-1]) / typical)
    return worst


def edge_level(channels, seconds=0.0001, rate=RATE):
    """Loudest sample in the first and last few samples: a one-shot must start and end near
    silence or it clicks."""
    n = max(1, int(seconds * rate))
    return max(max(max(abs(v) for v in ch[:n]), max(abs(v) for v in ch[-n:])) for ch in channels)
