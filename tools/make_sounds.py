#!/usr/bin/python3
"""Synthesizes the game's music and sound effects into run/Game/Music/*.ogg.

Everything is rendered from note tables below with simple additive
oscillators and noise drums, then encoded with oggenc. The output is
deterministic (fixed noise seeds, fixed Ogg stream serial).

Usage: tools/make_sounds.py [output folder]   (default: run/Game/Music)
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

SR = 22050
PEAK = 10 ** (-1.0 / 20)  # -1 dBFS
QUALITY = "1"


def hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def seconds(n):
    return np.arange(n) / SR


# ---------------------------------------------------------------- oscillators

def phase_of(freq, n, vib=0.0, vib_rate=5.5, vib_delay=0.2):
    """Phase in radians; vibrato depth in semitones fades in after vib_delay."""
    if vib <= 0:
        return 2 * np.pi * freq * seconds(n)
    t = seconds(n)
    depth = vib * np.clip((t - vib_delay) / 0.3, 0, 1)
    f = freq * 2.0 ** (depth * np.sin(2 * np.pi * vib_rate * t) / 12.0)
    return 2 * np.pi * np.cumsum(f) / SR


def additive(ph, freq, amps):
    """Sum of harmonics, dropping those that would alias."""
    out = np.zeros_like(ph)
    for k, a in enumerate(amps, 1):
        if k * freq * 1.1 > SR / 2:  # a little margin for vibrato
            break
        out += a * np.sin(k * ph)
    return out


def saw_amps(count, tilt=1.0):
    return [1.0 / k ** tilt for k in range(1, count + 1)]


def square_amps(count, tilt=1.0):
    return [(1.0 / k ** tilt if k % 2 else 0.0) for k in range(1, count + 1)]


def tri_amps(count):
    return [((-1) ** ((k - 1) // 2) / k ** 2 if k % 2 else 0.0)
            for k in range(1, count + 1)]


def envelope(n, gate, attack=0.005, decay=0.2, sustain=0.6, release=0.05):
    """ADSR over n samples; gate is the held length in seconds."""
    t = seconds(n)
    e = sustain + (1 - sustain) * np.exp(-np.maximum(t - attack, 0) / decay)
    if attack > 0:
        e = np.where(t < attack, t / attack, e)
    rel = np.clip(1 - (t - gate) / release, 0, 1)
    return e * rel


def voice(note, gate, amps, env, detune=0.0, vib=0.0, voices=1, gain=1.0):
    """One note; with voices > 1, copies spread over +-detune cents."""
    release = env.get("release", 0.05)
    n = int((gate + release) * SR)
    out = np.zeros(n)
    for v in range(voices):
        cents = 0.0 if voices == 1 else detune * (2 * v / (voices - 1) - 1)
        f = hz(note) * 2 ** (cents / 1200)
        # Each copy starts at its own phase so the stack does not click in.
        ph = phase_of(f, n, vib) + 1.7 * v
        out += additive(ph, f, amps)
    return gain * out * envelope(n, gate, **env) / max(voices, 1) ** 0.5


def band(x, lo, hi):
    """Brick-ish band filter in the frequency domain with soft edges."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    w = np.ones_like(f)
    if lo > 0:
        w *= 1 / (1 + (lo / np.maximum(f, 1)) ** 4)
    if hi > 0:
        w *= 1 / (1 + (f / hi) ** 4)
    return np.fft.irfft(spectrum * w, len(x))


# ---------------------------------------------------------------- drums

class Drums:
    def __init__(self, seed):
        self.rng = np.random.default_rng(seed)

    def noise(self, n):
        return self.rng.uniform(-1, 1, n)

    def kick(self, punch=1.0):
        n = int(0.35 * SR)
        t = seconds(n)
        f = 48 + 110 * punch * np.exp(-t / 0.035)
        body = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.16)
        click = band(self.noise(n), 1000, 5000) * np.exp(-t / 0.004)
        return body + 0.25 * click

    def snare(self):
        n = int(0.25 * SR)
        t = seconds(n)
        rattle = band(self.noise(n), 1500, 7000) * np.exp(-t / 0.07)
        tone = np.sin(2 * np.pi * 185 * t) * np.exp(-t / 0.04)
        return 0.8 * rattle + 0.6 * tone

    def clap(self):
        n = int(0.3 * SR)
        t = seconds(n)
        env = np.exp(-t / 0.09)
        for start in (0.0, 0.011, 0.022):  # a few hands, slightly apart
            env += 0.8 * np.exp(-np.maximum(t - start, 0) / 0.006) * (t >= start)
        return band(self.noise(n), 900, 3500) * env * 0.6

    def hat(self, length=0.03):
        n = int((length * 5 + 0.01) * SR)
        t = seconds(n)
        return band(self.noise(n), 7000, 0) * np.exp(-t / length)

    def shaker(self):
        n = int(0.09 * SR)
        t = seconds(n)
        env = np.minimum(t / 0.015, 1) * np.exp(-t / 0.025)
        return band(self.noise(n), 5000, 10000) * env

    def crash(self):
        n = int(1.6 * SR)
        t = seconds(n)
        return band(self.noise(n), 3000, 0) * np.exp(-t / 0.45)

    def rim(self):
        n = int(0.08 * SR)
        t = seconds(n)
        return (np.sin(2 * np.pi * 820 * t) + 0.5 * band(self.noise(n), 2000, 6000)) \
            * np.exp(-t / 0.012)


# ---------------------------------------------------------------- mixing

class Loop:
    """Stereo buffer that wraps around: whatever rings past the end of the
    last bar sounds again at the start, so the file loops without a seam."""

    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.length = int(round(bars * 4 * self.beat * SR))
        self.buf = np.zeros((2, self.length))

    def add(self, sig, beat, pan=0.0, gain=1.0):
        start = int(round(beat * self.beat * SR))
        idx = (start + np.arange(len(sig))) % self.length
        angle = (pan + 1) * np.pi / 4  # constant-power pan
        np.add.at(self.buf[0], idx, sig * gain * np.cos(angle))
        np.add.at(self.buf[1], idx, sig * gain * np.sin(angle))

    def mix(self, other, gain=1.0):
        self.buf += other.buf * gain

    def echo(self, beats, feedback, taps=4, pingpong=True):
        """Circular delay: the repeats wrap around like everything else."""
        d = int(round(beats * self.beat * SR))
        dry = self.buf.copy()
        wet = np.zeros_like(dry)
        tap = dry
        for i in range(1, taps + 1):
            tap = np.roll(tap, d, axis=1)
            if pingpong:
                tap = tap[::-1]
            wet += tap * feedback ** i
        self.buf = dry + wet


def play_line(loop, line, start_bar, make, pan=0.0, gain=1.0, legato=0.9):
    """line: list of (beats, note or None); notes are placed one after another."""
    beat = start_bar * 4
    for length, note in line:
        if note is not None:
            gate = length * loop.beat * legato
            loop.add(make(note, gate), beat, pan, gain)
        beat += length
    return beat - start_bar * 4


def check_bars(line, bars, name):
    total = sum(length for length, _ in line)
    assert abs(total - bars * 4) < 1e-9, f"{name}: {total} beats, want {bars * 4}"


def N(s):
    """'C#5' -> MIDI note number."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[s[0]]
    rest = s[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semis


def seq(text):
    """'E5:.5 G5:.5 -:1' -> [(0.5, 64), (0.5, 67), (1.0, None)]."""
    out = []
    for item in text.split():
        name, length = item.split(":")
        out.append((float(length), None if name == "-" else N(name)))
    return out


def chord(text):
    return [N(s) for s in text.split()]


# ---------------------------------------------------------------- menu music

def menu_music():
    bpm, bars = 108, 16
    song = Loop(bpm, bars)
    drums = Drums(11)

    # (pad voicing, bass root) per bar; A minor, drifting and open.
    prog = [
        ("A3 C4 E4 B4", "A2"), ("F3 A3 C4 E4", "F2"), ("G3 C4 E4 B4", "C2"), ("G3 B3 D4 E4", "G2"),
        ("A3 C4 E4 B4", "A2"), ("F3 A3 C4 E4", "F2"), ("F3 A3 C4 E4", "D2"), ("E3 A3 B3 E4", "E2"),
        ("F3 A3 C4 E4", "F2"), ("G3 B3 D4 A4", "G2"), ("G3 B3 D4 E4", "E2"), ("A3 C4 E4 B4", "A2"),
        ("F3 A3 C4 E4", "F2"), ("G3 B3 D4 G4", "G2"), ("F3 A3 C4 E4", "D2"), ("E3 G#3 B3 D4", "E2"),
    ]

    pad_env = dict(attack=0.9, decay=1.5, sustain=0.8, release=1.2)
    pads = Loop(bpm, bars)
    for bar, (voicing, _) in enumerate(prog):
        for note in chord(voicing):
            pads.add(voice(note, 4 * song.beat, saw_amps(10, 1.4), pad_env,
                           detune=9, voices=3), bar * 4,
                     pan=-0.5 if note % 2 else 0.5, gain=0.11)
    pads.echo(1.5, 0.3, taps=3)
    song.mix(pads)

    # Arpeggio: chord tones over two octaves, plucked, with a ping-pong echo.
    arp = Loop(bpm, bars)
    pluck = dict(attack=0.003, decay=0.18, sustain=0.0, release=0.05)
    up_down = [0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 2, 3]
    leaping = [0, 2, 1, 3, 2, 4, 3, 5, 4, 6, 5, 7, 6, 4, 3, 1]
    for bar, (voicing, _) in enumerate(prog):
        tones = chord(voicing)
        tones = [t + 12 for t in tones] + [t + 24 for t in tones]
        pattern = up_down if bar < 8 else leaping
        for step, i in enumerate(pattern):
            accent = 1.0 if step % 4 == 0 else 0.7
            arp.add(voice(tones[i], 0.1, tri_amps(7), pluck), bar * 4 + step / 4,
                    pan=0.35 * np.sin(step * np.pi / 8), gain=0.16 * accent)
    arp.echo(0.75, 0.4, taps=4)
    song.mix(arp)

    # Bass: soft sine with a touch of second harmonic.
    bass_env = dict(attack=0.02, decay=0.8, sustain=0.6, release=0.15)
    for bar, (_, root) in enumerate(prog):
        r = N(root)
        line = [(3.0, r), (0.5, None), (0.5, r + 12)] if bar % 2 == 0 else \
               [(2.5, r), (0.5, r), (1.0, r + 7)]
        play_line(song, line, bar, lambda n, g: voice(n, g, [1.0, 0.3, 0.08], bass_env),
                  gain=0.42)

    # A slow lead only from bar 4 on, fuller in the second half.
    lead_env = dict(attack=0.12, decay=1.0, sustain=0.7, release=0.4)
    lead = Loop(bpm, bars)
    melody = seq("-:16 "
                 "E5:3 D5:1 C5:4 D5:2 F5:2 E5:4 "
                 "A5:2 C6:1 B5:1 D6:3 B5:1 G5:2 E5:1 G5:1 A5:4 "
                 "C6:2 A5:1 C6:1 D6:2 E6:1 D6:1 C6:2 A5:2 B5:2 G#5:2")
    check_bars(melody, bars, "menu melody")
    play_line(lead, melody, 0,
              lambda n, g: voice(n, g, tri_amps(9), lead_env, vib=0.12), gain=0.2)
    lead.echo(0.75, 0.3, taps=3)
    song.mix(lead)

    # Gentle beat: it joins in bar 4; a rim on beat 3 in the second half.
    for bar in range(bars):
        for eighth in range(8):
            song.add(drums.shaker(), bar * 4 + eighth / 2, pan=0.4,
                     gain=0.09 if eighth % 2 else 0.05)
        song.add(drums.kick(0.6), bar * 4, gain=0.35 if bar >= 4 else 0.2)
        if bar >= 4:
            song.add(drums.kick(0.6), bar * 4 + 2.5, gain=0.25)
        if bar >= 8:
            song.add(drums.rim(), bar * 4 + 2, pan=-0.3, gain=0.12)
    return song


# ---------------------------------------------------------------- play music

def stage_music():
    bpm, bars = 128, 20
    song = Loop(bpm, bars)
    drums = Drums(22)

    triads = {"C": "C4 E4 G4", "G": "B3 D4 G4", "Am": "A3 C4 E4", "F": "A3 C4 F4",
              "Dm": "A3 D4 F4", "Em": "B3 E4 G4"}
    roots = {"C": "C2", "G": "G2", "Am": "A2", "F": "F2", "Dm": "D2", "Em": "E2"}
    prog = ("C G Am F C G F G "      # A
            "Am F C G Am F G G "     # B
            "F G Dm G").split()      # C: turnaround back to the top

    melody = seq(
        # A
        "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1 "
        "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 "
        "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:.5 E5:.5 "
        "F5:1.5 E5:.5 D5:.5 C5:.5 A4:1 "
        "E5:.5 G5:.5 C6:1 D6:.5 C6:.5 B5:.5 G5:.5 "
        "B5:1.5 A5:.5 G5:1 D5:1 "
        "A5:.5 G5:.5 F5:.5 A5:.5 C6:1 A5:1 "
        "G5:1.5 F5:.5 E5:.5 D5:.5 B4:1 "
        # B
        "A4:.75 C5:.75 E5:.5 A5:1 G5:.5 E5:.5 "
        "F5:.75 E5:.75 C5:.5 A4:2 "
        "G4:.5 C5:.5 E5:.5 G5:.5 E5:.5 C5:.5 G5:1 "
        "B5:.75 A5:.75 G5:.5 D5:2 "
        "A5:.75 B5:.75 C6:.5 B5:.5 A5:.5 E5:1 "
        "F5:.75 G5:.75 A5:.5 C6:1 A5:1 "
        "G5:1 B5:1 D6:1 B5:1 "
        "D6:.5 C6:.5 B5:.5 A5:.5 G5:2 "
        # C: broken chords
        "F5:.5 A5:.5 C6:.5 A5:.5 F5:.5 A5:.5 C6:.5 F6:.5 "
        "G5:.5 B5:.5 D6:.5 B5:.5 G5:.5 B5:.5 D6:.5 G6:.5 "
        "D5:.5 F5:.5 A5:.5 D6:.5 A5:.5 F5:.5 D5:.5 F5:.5 "
        "G5:2 -:2")
    check_bars(melody, bars, "stage melody")

    lead_env = dict(attack=0.008, decay=0.25, sustain=0.55, release=0.06)
    lead = Loop(bpm, bars)
    play_line(lead, melody, 0,
              lambda n, g: voice(n, g, square_amps(13, 1.15), lead_env, detune=6,
                                 voices=2, vib=0.15),
              pan=0.15, gain=0.2, legato=0.85)
    lead.echo(0.75, 0.22, taps=2)
    song.mix(lead)

    # Offbeat chord stabs on the left, bass bouncing in octaves.
    stab_env = dict(attack=0.004, decay=0.09, sustain=0.2, release=0.04)
    bass_env = dict(attack=0.004, decay=0.15, sustain=0.5, release=0.03)
    for bar, name in enumerate(prog):
        for off in (0.5, 1.5, 2.5, 3.5):
            for note in chord(triads[name]):
                song.add(voice(note, 0.12, saw_amps(12, 1.2), stab_env, detune=8, voices=2),
                         bar * 4 + off, pan=-0.45, gain=0.085)
        r = N(roots[name])
        bounce = [r, r + 12] * 4 if bar < 8 or bar >= 16 else [r, r, r + 12, r, r + 7, r, r + 12, r + 10]
        for i, note in enumerate(bounce):
            song.add(voice(note, song.beat * 0.4, saw_amps(7, 1.6), bass_env),
                     bar * 4 + i / 2, pan=0.0, gain=0.3)

    # Drums: four on the floor, clap on 2 and 4; the turnaround drops the
    # kick for two bars and rolls the snare back into the top.
    for bar in range(bars):
        b = bar * 4
        if bar in (0, 8):
            song.add(drums.crash(), b, pan=0.3, gain=0.16)
        for beat in range(4):
            if not 16 <= bar <= 17:
                song.add(drums.kick(), b + beat, gain=0.55)
            if beat % 2 == 1:
                song.add(drums.clap(), b + beat, pan=-0.1, gain=0.4)
                song.add(drums.snare(), b + beat, gain=0.22)
        steps = 16 if 8 <= bar < 16 else 8
        for s in range(steps):
            pos = s * 4 / steps
            open_hat = steps == 8 and s % 2 == 1
            song.add(drums.hat(0.09 if open_hat else 0.025), b + pos, pan=0.35,
                     gain=0.14 if pos % 1 else 0.08)
        if bar == bars - 1:
            for s in range(8):
                song.add(drums.snare(), b + 2 + s / 4, gain=0.1 + 0.04 * s)
    return song


# ---------------------------------------------------------------- effects

def laser():
    n = int(0.22 * SR)
    t = seconds(n)
    f = 180 + 1700 * np.exp(-t / 0.05)
    ph = 2 * np.pi * np.cumsum(f) / SR
    tone = np.tanh(3 * np.sin(ph)) + 0.5 * np.tanh(3 * np.sin(ph * 1.01 + 1.0))
    env = np.minimum(t / 0.003, 1) * np.exp(-t / 0.07)
    mono = tone * env
    return np.stack([mono, np.roll(mono, 40) * 0.9])  # a hint of width


def splat():
    drums = Drums(33)
    n = int(0.32 * SR)
    t = seconds(n)
    # Bright wet burst that darkens fast, plus a low thump under it.
    bright = band(drums.noise(n), 600, 4000) * np.exp(-t / 0.03)
    dark = band(drums.noise(n), 80, 900) * np.exp(-t / 0.09)
    gurgle = 1 + 0.6 * np.sin(2 * np.pi * np.cumsum(40 + 30 * np.exp(-t / 0.1)) / SR)
    thump_f = 40 + 90 * np.exp(-t / 0.04)
    thump = np.sin(2 * np.pi * np.cumsum(thump_f) / SR) * np.exp(-t / 0.08)
    env = np.minimum(t / 0.002, 1)
    left = (0.7 * bright + dark * gurgle + 0.9 * thump) * env
    right = (0.7 * np.roll(bright, 25) + dark * gurgle + 0.9 * thump) * env
    return np.stack([left, right])


# ---------------------------------------------------------------- output

def normalise(stereo):
    stereo = stereo - stereo.mean(axis=1, keepdims=True)
    return stereo * (PEAK / np.max(np.abs(stereo)))


def fade_tail(stereo, ms=8):
    """Effects end on silence so the last sample does not click."""
    n = int(SR * ms / 1000)
    stereo[:, -n:] *= np.linspace(1, 0, n)
    return stereo


def write_ogg(stereo, path, tmp):
    pcm = np.round(np.clip(stereo, -1, 1) * 32767).astype("<i2").T.copy()
    wav = os.path.join(tmp, os.path.basename(path) + ".wav")
    with wave.open(wav, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())
    subprocess.run(["oggenc", "-Q", "-q", QUALITY, "-s", "1", "-o", path, wav], check=True)
    print(f"{path}: {stereo.shape[1] / SR:.2f} s, {os.path.getsize(path) // 1024} KB")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "run", "Game", "Music")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        # Music loops are not faded: the wrap-around mix already joins the ends.
        write_ogg(normalise(menu_music().buf), os.path.join(out, "The_Interstellar_Medium.ogg"), tmp)
        write_ogg(normalise(stage_music().buf), os.path.join(out, "Stage_Clear.ogg"), tmp)
        write_ogg(fade_tail(normalise(laser())), os.path.join(out, "laserfx.ogg"), tmp)
        write_ogg(fade_tail(normalise(splat())), os.path.join(out, "splat.ogg"), tmp)


if __name__ == "__main__":
    main()
