#!/usr/bin/env python3
"""Synthesises every sound effect of the game from data/Sound/Effects.json.

Each effect is a few layered voices (a waveform, a pitch or a short list of notes, an
envelope, optional vibrato, tremolo, FM and filters); the mix is cleaned up (no DC, faded
edges), brought to one loudness under a peak ceiling, written as WAV and encoded to
data/Sound/SFX/<Name>.ogg. The effect entries of data/Sound/Events.json are rewritten from
the same file, so names, files, volumes and loops cannot drift apart.

    tools/audio/make_effects.py            # every effect
    tools/audio/make_effects.py Coin Taxi  # just these
    tools/audio/make_effects.py --wav DIR  # also keep the WAVs, for a look in an editor

The file format is described in tools/audio/README.md. Standard library only.
"""

import argparse
import json
import math
import os
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audiokit  # noqa: E402
from audiokit import RATE, AudioError, hz  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")
EFFECTS = os.path.join(DATA, "Sound", "Effects.json")
EVENTS = os.path.join(DATA, "Sound", "Events.json")

TARGET_LOUDNESS = -16.0  # dB, see audiokit.loudness
PEAK_CEILING = -3.0  # dBFS, before encoding
FADE_IN = 0.002  # s: a one-shot never starts on a step
LEAD_IN = 0.005  # s of silence first: Vorbis smears a sharp onset back to sample 0 otherwise
FADE_OUT = 0.012
LOOP_CROSSFADE = 0.08  # s: noise has no period, so a loop's noise is crossfaded over its seam
QUALITY = 3

WAVES = ("sine", "triangle", "square", "saw", "noise")
FILTERS = ("lowpass", "bandpass", "highpass")
VOICE_KEYS = {
    "wave", "pitch", "pitchEnd", "bend", "glide", "glideShape", "ratio", "start", "length",
    "env", "vibrato", "tremolo", "fm", "filter", "gain", "duty", "notes", "scatter",
    "continuous", "comment",
}
EFFECT_KEYS = {"voices", "volume", "loudness", "loop", "echo", "seed", "comment"}


class Noise:
    """xorshift32: the same seed gives the same noise on every machine and Python version."""

    def __init__(self, seed):
        self.state = (seed & 0xFFFFFFFF) or 0x9E3779B9

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() * 0.5 + 0.5)


def poly_blep(t, dt):
    """Smooths a waveform's jump over one sample either side, so squares and saws do not
    alias into the harsh buzz of a naive oscillator."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def as_pair(value):
    if isinstance(value, list):
        if len(value) != 2:
            raise AudioError("expected one value or a [start, end] pair: %r" % (value,))
        return float(value[0]), float(value[1])
    return float(value), float(value)


def expand_voices(name, effect):
    """Voices with a note list or a scatter become one voice per note."""
    out = []
    for index, voice in enumerate(effect["voices"]):
        unknown = set(voice) - VOICE_KEYS
        if unknown:
            raise AudioError("%s voice %d: unknown keys %s" % (name, index, sorted(unknown)))
        wave_kind = voice.get("wave", "sine")
        if wave_kind not in WAVES:
            raise AudioError("%s voice %d: wave must be one of %s" % (name, index, WAVES))
        notes = list(voice.get("notes", []))
        if "scatter" in voice:
            notes += scatter_notes(name, index, voice["scatter"], effect.get("seed", 0))
        if not notes:
            out.append(dict(voice, _seed=index))
            continue
        base = dict(voice)
        base.pop("notes", None)
        base.pop("scatter", None)
        for k, note in enumerate(notes):
            v = dict(base, _seed=index * 1000 + k)
            v["start"] = voice.get("start", 0.0) + float(note[0])
            if "pitchEnd" in voice:
                ratio = hz(voice["pitchEnd"]) / hz(voice.get("pitch", 440))
                v["pitchEnd"] = hz(note[1]) * ratio
            v["pitch"] = note[1]
            if len(note) > 2 and note[2] is not None:
                v["length"] = float(note[2])
            if len(note) > 3:
                v["gain"] = voice.get("gain", 1.0) * float(note[3])
            out.append(v)
    return out


def scatter_notes(name, index, scatter, seed):
    """A spray of short notes (sparkles, bubbles) at seeded random times and pitches."""
    rng = Noise(zlib.crc32(("%s/%d/%d" % (name, index, seed)).encode()))
    lo, hi = float(scatter.get("from", 0.0)), float(scatter["to"])
    gain_lo, gain_hi = as_pair(scatter.get("gain", 1.0))
    pitches = scatter["pitches"]
    notes = []
    for _ in range(int(scatter["count"])):
        t = rng.uniform(lo, hi)
        p = pitches[int(rng.uniform(0, len(pitches))) % len(pitches)]
        notes.append([t, p, None, rng.uniform(gain_lo, gain_hi)])
    notes.sort(key=lambda n: n[0])
    return notes


def envelope_params(voice):
    env = voice.get("env", {})
    a = float(env.get("a", 0.005))
    d = float(env.get("d", 0.1))
    s = float(env.get("s", 0.0))
    r = float(env.get("r", 0.03))
    gate = float(voice.get("length", a + d))
    return a, d, s, r, gate


def voice_duration(voice):
    a, d, s, r, gate = envelope_params(voice)
    return gate + r


def render_voice(voice, length, noise_seed):
    """One voice as a list of `length` samples (already placed: sample 0 is its start)."""
    wave_kind = voice.get("wave", "sine")
    ratio = float(voice.get("ratio", 1.0))
    f0 = hz(voice.get("pitch", 440)) * ratio
    if "pitchEnd" in voice:
        f1 = hz(voice["pitchEnd"]) * ratio
    else:
        f1 = f0 * 2.0 ** (float(voice.get("bend", 0.0)) / 12.0)
    a, d, s, r, gate = envelope_params(voice)
    glide = float(voice.get("glide", gate))
    shape = float(voice.get("glideShape", 1.0))
    gain = float(voice.get("gain", 1.0))
    duty = float(voice.get("duty", 0.5))

    vib = voice.get("vibrato")
    vib_rate = float(vib.get("rate", 5.5)) if vib else 0.0
    vib_depth = float(vib.get("depth", 0.2)) / 12.0 if vib else 0.0
    vib_delay = float(vib.get("delay", 0.0)) if vib else 0.0
    trem = voice.get("tremolo")
    trem_rate = float(trem.get("rate", 6.0)) if trem else 0.0
    trem_depth = float(trem.get("depth", 0.5)) if trem else 0.0
    trem_phase = float(trem.get("phase", 0.0)) if trem else 0.0
    fm = voice.get("fm")
    fm_ratio = float(fm.get("ratio", 2.0)) if fm else 0.0
    fm_index0 = float(fm.get("index", 1.0)) if fm else 0.0
    fm_index1 = float(fm.get("indexEnd", 0.0)) if fm else 0.0
    fm_decay = float(fm.get("decay", 0.2)) if fm else 1.0

    filters = voice.get("filter", [])
    if isinstance(filters, dict):
        filters = [filters]
    stages = []
    for filt in filters:
        kind = filt.get("type", "lowpass")
        if kind not in FILTERS:
            raise AudioError("filter type must be one of %s" % (FILTERS,))
        c0, c1 = as_pair(filt["cutoff"])
        sweep = float(filt.get("sweep", gate))
        q = float(filt.get("q", 0.7071))
        stages.append([kind, c0, c1, sweep, 1.0 / q, 0.0, 0.0])

    rng = Noise(noise_seed)
    two_pi = 2.0 * math.pi
    nyquist_guard = 0.45 * RATE
    phase = 0.0
    mod_phase = 0.0
    release_level = None
    out = [0.0] * length
    for i in range(length):
        t = i / RATE
        # envelope
        if t < gate:
            if t < a:
                level = 0.5 - 0.5 * math.cos(math.pi * t / a)
            else:
                level = s + (1.0 - s) * math.exp(-4.6 * (t - a) / d) if d > 0 else s
            release_level = level
        else:
            if release_level is None:
                release_level = 0.0
            tr = t - gate
            if r <= 0 or tr >= r:
                break
            level = release_level * math.exp(-6.9 * tr / r) * min(1.0, (r - tr) / 0.005)
        # pitch
        if glide > 0 and f1 != f0:
            progress = min(1.0, t / glide) ** shape
            f = f0 * (f1 / f0) ** progress
        else:
            f = f0
        if vib_depth and t >= vib_delay:
            ramp = min(1.0, (t - vib_delay) / 0.08)
            f *= 2.0 ** (vib_depth * ramp * math.sin(two_pi * vib_rate * (t - vib_delay)))
        f = min(f, nyquist_guard)
        dt = f / RATE
        # oscillator
        if wave_kind == "noise":
            x = rng.next()
        else:
            p = phase
            if fm:
                index = fm_index1 + (fm_index0 - fm_index1) * math.exp(-t / fm_decay)
                p = (p + index * math.sin(two_pi * mod_phase) / two_pi) % 1.0
                mod_phase = (mod_phase + f * fm_ratio / RATE) % 1.0
            if wave_kind == "sine":
                x = math.sin(two_pi * p)
            elif wave_kind == "triangle":
                x = 1.0 - 4.0 * abs(((p + 0.25) % 1.0) - 0.5)
            elif wave_kind == "square":
                # less the mean of an uneven duty, which would thump at every start and stop
                x = (1.0 if p < duty else -1.0) + poly_blep(p, dt) - poly_blep((p + 1.0 - duty) % 1.0, dt)
                x -= 2.0 * duty - 1.0
            else:  # saw
                x = 2.0 * p - 1.0 - poly_blep(p, dt)
            phase = (phase + dt) % 1.0
        # filters (zero-delay state-variable filter: stable however the cutoff moves)
        for stage in stages:
            kind, c0, c1, sweep, k, ic1, ic2 = stage
            progress = min(1.0, t / sweep) if sweep > 0 else 1.0
            cutoff = min(c0 * (c1 / c0) ** progress, nyquist_guard)
            g = math.tan(math.pi * cutoff / RATE)
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            v3 = x - ic2
            v1 = a1 * ic1 + a2 * v3
            v2 = ic2 + a2 * ic1 + g * a2 * v3
            stage[5] = 2.0 * v1 - ic1
            stage[6] = 2.0 * v2 - ic2
            if kind == "lowpass":
                x = v2
            elif kind == "bandpass":
                x = v1 * k  # unity gain at the centre
            else:
                x = x - k * v1 - v2
        if trem_depth:
            x *= 1.0 - trem_depth * (0.5 + 0.5 * math.sin(two_pi * trem_rate * t + trem_phase))
        out[i] = x * level * gain
    return out


def mix_voices(name, voices, length, offsets, seed):
    """Sum of the voices, the noise voices apart from the pitched ones (a loop treats them
    differently at its seam)."""
    pitched = [0.0] * length
    noisy = [0.0] * length
    for voice in voices:
        duration = voice_duration(voice)
        for offset in offsets:
            start = int(round((float(voice.get("start", 0.0)) + offset) * RATE))
            if start >= length:
                continue
            count = min(length - start, int(math.ceil(duration * RATE)) + 1)
            if count <= 0:
                continue
            placed = dict(voice, start=float(voice.get("start", 0.0)) + offset)
            noise_seed = zlib.crc32(("%s/%d/%d" % (name, voice["_seed"], seed)).encode())
            samples = render_voice(placed, count, noise_seed)
            target = noisy if voice.get("wave") == "noise" or voice.get("continuous") else pitched
            for i, v in enumerate(samples):
                target[start + i] += v
    return pitched, noisy


def apply_echo(samples, echo):
    """A soft, darkened echo: gives the dry synth voices a little room."""
    delay = max(1, int(float(echo.get("time", 0.09)) * RATE))
    feedback = float(echo.get("feedback", 0.3))
    mix = float(echo.get("mix", 0.2))
    damp = float(echo.get("damp", 3500.0))
    coeff = math.exp(-2.0 * math.pi * damp / RATE)
    line = [0.0] * delay
    out = [0.0] * len(samples)
    lp = 0.0
    for i, x in enumerate(samples):
        delayed = line[i % delay]
        lp = (1.0 - coeff) * delayed + coeff * lp
        line[i % delay] = x + lp * feedback
        out[i] = x + lp * mix
    return out


def echo_tail(echo):
    if not echo:
        return 0.0
    feedback = max(1e-3, min(0.95, float(echo.get("feedback", 0.3))))
    repeats = math.log(1e-2) / math.log(feedback)
    return float(echo.get("time", 0.09)) * (repeats + 1)


def remove_dc(samples):
    return audiokit.highpass(samples, 25.0)


def render_effect(name, effect):
    unknown = set(effect) - EFFECT_KEYS
    if unknown:
        raise AudioError("%s: unknown keys %s" % (name, sorted(unknown)))
    voices = expand_voices(name, effect)
    seed = int(effect.get("seed", 0))
    loop = effect.get("loop")
    if loop:
        return render_loop(name, effect, voices, float(loop), seed)
    end = max(float(v.get("start", 0.0)) + voice_duration(v) for v in voices)
    end += echo_tail(effect.get("echo"))
    length = int(math.ceil((end + FADE_OUT) * RATE))
    pitched, noisy = mix_voices(name, voices, length, [0.0], seed)
    mixed = [p + n for p, n in zip(pitched, noisy)]
    if effect.get("echo"):
        mixed = apply_echo(mixed, effect["echo"])
    mixed = remove_dc(mixed)
    mixed = trim_silence(mixed)
    fade_in = int(FADE_IN * RATE)
    fade_out = int(FADE_OUT * RATE)
    for i in range(min(fade_in, len(mixed))):
        mixed[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
    for i in range(min(fade_out, len(mixed))):
        mixed[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    # A short pop keeps a little mean through the high-pass; take it off under a smooth window,
    # which is silent at both edges so the fades stay as they are.
    window = [0.5 - 0.5 * math.cos(2.0 * math.pi * i / (len(mixed) - 1)) for i in range(len(mixed))]
    shift = sum(mixed) / sum(window)
    mixed = [x - shift * w for x, w in zip(mixed, window)]
    return [0.0] * int(LEAD_IN * RATE) + mixed


def trim_silence(samples, floor_db=-60.0):
    """Drops the tail once it is below hearing, so no effect drags a second of silence."""
    floor = audiokit.undb(floor_db) * max(1e-9, max(abs(v) for v in samples))
    last = len(samples) - 1
    while last > 0 and abs(samples[last]) < floor:
        last -= 1
    return samples[: last + 1 + int(FADE_OUT * RATE)]


def render_loop(name, effect, voices, loop_seconds, seed):
    """A seamless loop: the voices repeat every loop length, the second period is kept (so
    tails of the period before are in it), its noise crossfaded with the third's start."""
    period = int(round(loop_seconds * RATE))
    fade = int(LOOP_CROSSFADE * RATE)
    for voice in voices:
        trem = voice.get("tremolo")
        for what, wobble in (("tremolo", trem), ("vibrato", voice.get("vibrato"))):
            if wobble and voice.get("continuous"):
                cycles = float(wobble.get("rate", 6.0)) * period / RATE
                if abs(cycles - round(cycles)) > 1e-6:
                    raise AudioError(
                        "%s: a %s of %.3f Hz does not repeat within the %.3f s loop" % (name, what, wobble["rate"], loop_seconds)
                    )
    length = 2 * period + fade
    held = [dict(v, length=length / RATE) for v in voices if v.get("continuous")]
    repeated = [v for v in voices if not v.get("continuous")]
    pitched_a, noisy_a = mix_voices(name, repeated, length, [0.0, loop_seconds, 2 * loop_seconds], seed)
    pitched_b, noisy_b = mix_voices(name, held, length, [0.0], seed)
    pitched = remove_dc([a + b for a, b in zip(pitched_a, pitched_b)])
    noisy = remove_dc([a + b for a, b in zip(noisy_a, noisy_b)])
    if effect.get("echo"):
        raise AudioError("%s: a loop takes no echo" % name)
    out = []
    for n in range(period):
        x = pitched[period + n]
        if n < fade:
            w = math.sin(0.5 * math.pi * n / fade)
            x += noisy[period + n] * w + noisy[2 * period + n] * math.cos(0.5 * math.pi * n / fade)
        else:
            x += noisy[period + n]
        out.append(x)
    return out


def normalise(samples, loudness_offset):
    """Brings the effect to the common loudness (plus its own offset), never over the
    peak ceiling; returns the samples and whether the ceiling held it back."""
    current = audiokit.loudness([samples])
    gain_db = TARGET_LOUDNESS + loudness_offset - current
    top = max(abs(v) for v in samples)
    limited = False
    if audiokit.db(top) + gain_db > PEAK_CEILING:
        gain_db = PEAK_CEILING - audiokit.db(top)
        limited = True
    g = audiokit.undb(gain_db)
    return [v * g for v in samples], limited


def load_effects():
    with open(EFFECTS, encoding="utf-8") as src:
        return json.load(src)


def write_events(effects):
    """Rewrites Events.json: the music event first, then one entry per effect."""
    entries = [("Music", audiokit.MUSIC_EVENT)]
    for name, effect in effects.items():
        entry = {"file": "Sound/SFX/%s.ogg" % name, "volume": effect.get("volume", 1.0), "bus": "bus:/SFX"}
        if effect.get("loop"):
            entry["loop"] = True
        entries.append((name, entry))
    width = max(len(name) for name, _ in entries) + 3
    # One event a line: the catalogue is read by people as much as by the game.
    lines = []
    for name, entry in entries:
        key = json.dumps(name) + ":"
        lines.append("    %s %s" % (key.ljust(width), json.dumps(entry, separators=(", ", ": "))))
    with open(EVENTS, "w", encoding="utf-8") as out:
        out.write('{\n  "events": {\n' + ",\n".join(lines) + "\n  }\n}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", help="effects to make (default: all)")
    parser.add_argument("--wav", help="also keep the rendered WAVs in this folder")
    args = parser.parse_args()

    effects = load_effects()
    names = args.names or list(effects)
    missing = [n for n in names if n not in effects]
    if missing:
        raise AudioError("not in Effects.json: %s" % ", ".join(missing))

    out_dir = os.path.join(DATA, "Sound", "SFX")
    print("%-16s %6s %7s %7s %8s %6s  %s" % ("effect", "secs", "peak", "loud", "dc", "seam", "note"))
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            effect = effects[name]
            samples = render_effect(name, effect)
            samples, limited = normalise(samples, float(effect.get("loudness", 0.0)))
            wav_dir = args.wav or tmp
            os.makedirs(wav_dir, exist_ok=True)
            wav_path = os.path.join(wav_dir, name + ".wav")
            audiokit.write_wav(wav_path, [samples])
            ogg_path = os.path.join(out_dir, name + ".ogg")
            audiokit.encode_ogg(wav_path, ogg_path, QUALITY, zlib.crc32(name.encode()) & 0x7FFFFFFF)
            check_encoded(name, effect, ogg_path, len(samples), limited)
    write_events(effects)
    stale = sorted(
        f for f in os.listdir(out_dir) if f.endswith(".ogg") and f[: -len(".ogg")] not in effects
    )
    if stale:
        print("not in Effects.json any more (delete them): " + ", ".join(stale))


def check_encoded(name, effect, ogg_path, frames, limited):
    """Measures what the game will play, the decoded OGG, and refuses what would sound
    broken: a clipped peak, a DC offset, a click at an edge, a loop that jumps at its seam."""
    rate, channels = audiokit.decode_ogg(ogg_path)
    if rate != RATE or len(channels) != 1:
        raise AudioError("%s: expected mono %d Hz" % (name, RATE))
    got = len(channels[0])
    if got != frames:
        raise AudioError("%s: encoded %d samples, decoded %d" % (name, frames, got))
    top = audiokit.db(audiokit.peak(channels))
    loud = audiokit.loudness(channels)
    dc = audiokit.dc_offset(channels)
    seconds = got / rate
    notes = []
    if limited:
        notes.append("held by the peak ceiling")
    seam = audiokit.seam_ratio(channels) if effect.get("loop") else 0.0
    problems = []
    if top > -1.0:
        problems.append("peak %.1f dBFS" % top)
    if dc > 0.002:
        problems.append("DC offset %.4f" % dc)
    if effect.get("loop"):
        if seam > 1.0:
            problems.append("loop seam jumps (%.2f)" % seam)
    elif audiokit.edge_level(channels) > 0.01:
        problems.append("starts or ends on a step")
    if not 0.05 <= seconds <= 2.0:
        problems.append("%.2f s long" % seconds)
    print("%-16s %6.2f %7.1f %7.1f %8.5f %6.2f  %s" % (name, seconds, top, loud, dc, seam, "; ".join(notes)))
    if problems:
        raise AudioError("%s: %s" % (name, ", ".join(problems)))


if __name__ == "__main__":
    try:
        main()
    except AudioError as error:
        sys.exit("make_effects: %s" % error)
