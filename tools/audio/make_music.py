#!/usr/bin/env python3
"""Renders the game's two music themes from their note data.

data/Sound/Music/MapTheme.json and LevelTheme.json hold each theme as tracks of notes (the
format is in tools/audio/README.md). For each theme this writes a Standard MIDI File, renders
it with fluidsynth and the FluidR3 General MIDI soundfont, folds the reverb and release tail
that rings past the loop's end back onto its start (what a listener hears when the loop comes
round), brings both themes to one loudness and encodes them to MapTheme.ogg and
LevelTheme.ogg. The game plays the two as stems of one music event, started together and
crossfaded, so they must have the same tempo and bars and decode to exactly the same number
of samples; this fails if they do not.

    tools/audio/make_music.py              # both themes
    tools/audio/make_music.py --midi DIR   # also keep the MIDI files (and WAVs) in DIR

Standard library only.
"""

import argparse
import array
import json
import os
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audiokit  # noqa: E402
from audiokit import RATE, AudioError  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MUSIC = os.path.join(ROOT, "data", "Sound", "Music")
THEMES = ["MapTheme", "LevelTheme"]  # the order of the music event's stems
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

TICKS = 480  # per quarter note
TAIL_SECONDS = 4.0  # rendered past the loop's end, for the reverb and releases to ring out
RENDER_GAIN = 0.35  # fluidsynth's master gain: low, so nothing clips before we normalise
TARGET_LOUDNESS = -22.0  # dB weighted RMS of the whole loop, the same for both; under the effects
PEAK_CEILING = -3.0  # dBFS
QUALITY = 3
MAX_BYTES = 1_500_000

THEME_KEYS = {"comment", "tempo", "beatsPerBar", "bars", "tracks"}
TRACK_KEYS = {
    "name", "instrument", "program", "bank", "channel", "velocity", "volume", "pan", "reverb",
    "chorus", "gate", "accent", "vary", "patterns", "sequence", "comment",
}

# General MIDI percussion (channel 10) by name, so drum parts read as what they play.
DRUMS = {
    "kick": 36, "rim": 37, "snare": 38, "clap": 39, "snare2": 40, "tomlo": 45, "hat": 42,
    "pedalhat": 44, "openhat": 46, "tommid": 47, "tomhi": 50, "crash": 49, "ride": 51,
    "tamb": 54, "cowbell": 56, "bongohi": 60, "bongolo": 61, "congahi": 63, "congalo": 64,
    "cabasa": 69, "shaker": 70, "clave": 75, "blockhi": 76, "blocklo": 77, "triangle": 81,
    "mutetriangle": 80,
}


# --- Note data ------------------------------------------------------------------------------


def parse_pitch(text, drums):
    if drums and text in DRUMS:
        return DRUMS[text]
    if text.isdigit():
        return int(text)
    return audiokit.midi_note(text)


def parse_bar(text, beats_per_bar, where, drums):
    """A bar written as "C5:1 E5+G5:0.5 r:0.5 F5:2!96": pitch (or chord, or r for rest),
    length in beats, an optional velocity. Returns [(beat, [pitches], length, velocity)]."""
    notes = []
    beat = 0.0
    for token in text.split():
        try:
            head, length = token.rsplit(":", 1)
            velocity = None
            if "!" in length:
                length, vel = length.split("!")
                velocity = int(vel)
            length = float(length)
        except ValueError:
            raise AudioError("%s: cannot read %r (want PITCH:BEATS or PITCH:BEATS!VELOCITY)" % (where, token)) from None
        if head != "r":
            pitches = [parse_pitch(p, drums) for p in head.split("+")]
            for p in pitches:
                if not 0 <= p <= 127:
                    raise AudioError("%s: %r is outside MIDI's notes" % (where, token))
            notes.append((beat, pitches, length, velocity))
        beat += length
    if abs(beat - beats_per_bar) > 1e-6:
        raise AudioError("%s: the bar lasts %g beats, not %d: %r" % (where, beat, beats_per_bar, text))
    return notes


def track_notes(theme_name, track, beats_per_bar, bars):
    """Every note of a track as (start beat, pitch, length in beats, velocity)."""
    where = "%s/%s" % (theme_name, track.get("name", "?"))
    unknown = set(track) - TRACK_KEYS
    if unknown:
        raise AudioError("%s: unknown keys %s" % (where, sorted(unknown)))
    drums = track["channel"] == 9
    patterns = {}
    for name, text in track.get("patterns", {}).items():
        patterns[name] = [parse_bar(bar, beats_per_bar, "%s pattern %s" % (where, name), drums) for bar in text.split("|")]
    patterns["-"] = [[]]
    out = []
    bar_index = 0
    for entry in track["sequence"]:
        item, _, times = entry.partition("*")
        if item not in patterns:
            raise AudioError("%s: the sequence names %r, which is not a pattern" % (where, item))
        for bar in patterns[item] * (int(times) if times else 1):
            for beat, pitches, length, velocity in bar:
                for pitch in pitches:
                    out.append((bar_index * beats_per_bar + beat, pitch, length, velocity))
            bar_index += 1
    if bar_index != bars:
        raise AudioError("%s: the sequence lasts %d bars, the theme %d" % (where, bar_index, bars))
    return out


def load_theme(name):
    path = os.path.join(MUSIC, name + ".json")
    with open(path, encoding="utf-8") as src:
        theme = json.load(src)
    unknown = set(theme) - THEME_KEYS
    if unknown:
        raise AudioError("%s: unknown keys %s" % (name, sorted(unknown)))
    channels = [t["channel"] for t in theme["tracks"]]
    if len(set(channels)) != len(channels):
        raise AudioError("%s: two tracks share a MIDI channel" % name)
    return theme


# --- Standard MIDI File ---------------------------------------------------------------------


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def track_chunk(events, end_tick):
    """events: (tick, order, bytes); at one tick note-offs (order 0) come before the rest."""
    events = sorted(events, key=lambda e: (e[0], e[1]))
    body = bytearray()
    now = 0
    for tick, _, data in events:
        body += var_len(tick - now) + data
        now = tick
    body += var_len(max(0, end_tick - now)) + b"\xff\x2f\x00"
    return b"MTrk" + len(body).to_bytes(4, "big") + bytes(body)


def beat_ticks(beat):
    return int(round(beat * TICKS))


def accent(track, beat, beats_per_bar):
    """Downbeats a little louder, off-beats a little softer: played, not typed."""
    amount = track.get("accent", 0)
    position = beat % beats_per_bar
    if abs(position - round(position)) > 1e-6:
        return -amount // 2
    return amount if int(round(position)) % 2 == 0 else 0


def write_midi(theme_name, theme, path):
    beats_per_bar = theme.get("beatsPerBar", 4)
    bars = theme["bars"]
    loop_ticks = beat_ticks(bars * beats_per_bar)
    end_tick = loop_ticks + beat_ticks(TAIL_SECONDS * theme["tempo"] / 60.0)
    tempo = int(round(60_000_000 / theme["tempo"]))
    conductor = [
        (0, 1, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
        (0, 1, bytes([0xFF, 0x58, 0x04, beats_per_bar, 2, 24, 8])),
    ]
    chunks = [track_chunk(conductor, end_tick)]
    for track in theme["tracks"]:
        ch = track["channel"]
        events = [(0, 1, b"\xff\x03" + var_len(len(track.get("name", "").encode())) + track.get("name", "").encode())]
        if "bank" in track:
            events.append((0, 1, bytes([0xB0 | ch, 0, track["bank"]])))
        for cc, key, default in ((7, "volume", 100), (10, "pan", 64), (91, "reverb", 40), (93, "chorus", 0)):
            events.append((0, 1, bytes([0xB0 | ch, cc, int(track.get(key, default))])))
        events.append((0, 2, bytes([0xC0 | ch, track.get("program", 0)])))
        gate = track.get("gate", 0.92)
        base_velocity = track.get("velocity", 90)
        vary = int(track.get("vary", 0))
        for index, (beat, pitch, length, velocity) in enumerate(track_notes(theme_name, track, beats_per_bar, bars)):
            start = beat_ticks(beat)
            stop = max(start + 1, beat_ticks(beat + length * gate))
            if stop > loop_ticks:
                raise AudioError("%s/%s: a note outlasts the loop" % (theme_name, track.get("name")))
            v = velocity if velocity is not None else base_velocity + accent(track, beat, beats_per_bar)
            if vary:
                # the same small unevenness every time the file is rendered
                spread = zlib.crc32(("%s/%s/%d" % (theme_name, track.get("name"), index)).encode()) % (2 * vary + 1)
                v += spread - vary
            v = max(1, min(127, v))
            events.append((start + 0, 3, bytes([0x90 | ch, pitch, v])))
            events.append((stop, 0, bytes([0x80 | ch, pitch, 0])))
        chunks.append(track_chunk(events, end_tick))
    header = b"MThd" + (6).to_bytes(4, "big") + (1).to_bytes(2, "big") + len(chunks).to_bytes(2, "big")
    header += TICKS.to_bytes(2, "big")
    with open(path, "wb") as out:
        out.write(header + b"".join(chunks))


# --- Rendering ------------------------------------------------------------------------------


def render(midi_path, raw_path):
    audiokit.need_tool("fluidsynth")
    if not os.path.exists(SOUNDFONT):
        raise AudioError("%s is missing; run tools/audio/install-tools.sh" % SOUNDFONT)
    subprocess.run(
        [
            "fluidsynth", "-q", "-n", "-i", "-F", raw_path, "-T", "raw", "-O", "float", "-E", "little",
            "-r", str(RATE), "-g", str(RENDER_GAIN), SOUNDFONT, midi_path,
        ],
        check=True,
        stdout=subprocess.DEVNULL,
    )
    data = array.array("f")
    with open(raw_path, "rb") as src:
        data.frombytes(src.read())
    if sys.byteorder != "little":
        data.byteswap()
    return [list(data[0::2]), list(data[1::2])]


def fold_loop(channels, loop_frames):
    """What plays once the loop runs: everything rendered past the end rings on over the
    start of the next time round, so it is added there."""
    if len(channels[0]) < loop_frames:
        raise AudioError("the render is shorter than the loop")
    out = []
    for ch in channels:
        folded = ch[:loop_frames]
        for n in range(loop_frames, len(ch)):
            folded[n % loop_frames] += ch[n]
        # Some of the soundfont's samples carry a DC offset; taking the mean away keeps the
        # loop periodic, which a high-pass filter's start-up would not.
        mean = sum(folded) / loop_frames
        out.append([v - mean for v in folded])
    return out


def loop_frames_of(theme):
    beats = theme["bars"] * theme.get("beatsPerBar", 4)
    exact = beats * 60.0 * RATE / theme["tempo"]
    frames = int(round(exact))
    if abs(exact - frames) > 1e-6:
        # A loop that is not a whole number of samples drifts against the beat.
        raise AudioError("%g bars at %g beats a minute are not a whole number of samples" % (theme["bars"], theme["tempo"]))
    return frames


def weighted_rms(channels):
    mono = [(l + r) * 0.5 for l, r in zip(*channels)]
    return audiokit.db(audiokit.rms(audiokit.highpass(mono, 150.0)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--midi", help="keep the MIDI files and the rendered WAVs in this folder")
    args = parser.parse_args()

    themes = {name: load_theme(name) for name in THEMES}
    shape = {(t["tempo"], t["bars"], t.get("beatsPerBar", 4)) for t in themes.values()}
    if len(shape) != 1:
        raise AudioError("the themes must share tempo, bars and metre to loop together: %s" % sorted(shape))
    loop_frames = loop_frames_of(themes[THEMES[0]])

    with tempfile.TemporaryDirectory() as tmp:
        keep = args.midi or tmp
        os.makedirs(keep, exist_ok=True)
        loops = {}
        for name, theme in themes.items():
            midi_path = os.path.join(keep, name + ".mid")
            write_midi(name, theme, midi_path)
            rendered = render(midi_path, os.path.join(tmp, name + ".raw"))
            loops[name] = fold_loop(rendered, loop_frames)

        # One gain rule for both, so the crossfade neither dips nor swells.
        target = TARGET_LOUDNESS
        for channels in loops.values():
            headroom = PEAK_CEILING - audiokit.db(audiokit.peak(channels))
            target = min(target, weighted_rms(channels) + headroom)
        for name, channels in loops.items():
            gain = audiokit.undb(target - weighted_rms(channels))
            channels = [[v * gain for v in ch] for ch in channels]
            wav_path = os.path.join(keep, name + ".wav")
            audiokit.write_wav(wav_path, channels)
            ogg_path = os.path.join(MUSIC, name + ".ogg")
            audiokit.encode_ogg(wav_path, ogg_path, QUALITY, zlib.crc32(name.encode()) & 0x7FFFFFFF)

    check_encoded(loop_frames)


def check_encoded(loop_frames):
    """Measures the files the game will play and refuses stems that cannot loop together."""
    lengths = {}
    for name in THEMES:
        path = os.path.join(MUSIC, name + ".ogg")
        rate, channels = audiokit.decode_ogg(path)
        if rate != RATE or len(channels) != 2:
            raise AudioError("%s: expected stereo %d Hz" % (name, RATE))
        lengths[name] = len(channels[0])
        size = os.path.getsize(path)
        seam = audiokit.seam_ratio(channels)
        print(
            "%-10s %8d samples %7.3f s  peak %5.1f dBFS  loudness %5.1f dB  DC %.5f  seam %.2f  %d bytes"
            % (
                name, lengths[name], lengths[name] / rate, audiokit.db(audiokit.peak(channels)),
                weighted_rms(channels), audiokit.dc_offset(channels), seam, size,
            )
        )
        if size > MAX_BYTES:
            raise AudioError("%s: %d bytes, more than %d" % (name, size, MAX_BYTES))
        if seam > 1.0:
            raise AudioError("%s: the loop jumps at its seam (%.2f)" % (name, seam))
        if audiokit.dc_offset(channels) > 0.002:
            raise AudioError("%s: DC offset %.4f" % (name, audiokit.dc_offset(channels)))
    if len(set(lengths.values())) != 1 or loop_frames not in lengths.values():
        raise AudioError("the stems decode to different lengths: %s (the loop is %d)" % (lengths, loop_frames))


if __name__ == "__main__":
    try:
        main()
    except AudioError as error:
        sys.exit("make_music: %s" % error)
