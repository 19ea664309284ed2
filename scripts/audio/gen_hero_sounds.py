#!/usr/bin/env python3
"""Writes the heroes' sound recipes into content/audio/heroes/: for each hero a voice phrase
(<Hero>Replica), a hurt grunt (<Hero>TakeDamage), a death cry (<Hero>Death), a quiet looping
texture (<Hero>Background) and an ability cue (<Hero>Ability), plus one attack sound per weapon
family (SwingLight, Shot Pistol, ...). Standard library only; run from anywhere:

    python3 scripts/audio/gen_hero_sounds.py

Voices are built like a tiny speech synthesiser: a buzzy source wave (saw or square, the
"vocal folds") through two or three formant band-passes (the "vowel"), one layer a syllable,
each gliding from one vowel to the next. Small consonant clicks are short filtered noise.
Character comes from pitch, vowel scale (a higher scale sounds smaller, a lower one bigger),
vibrato, drive (grit), ring modulation (metal, growl) and bit crush (robots, radios).
"""

import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "audio",
                   "heroes")

# Adult formant centres (F1, F2, F3) in Hz.
VOWELS = {
    "a": (730, 1090, 2440), "e": (530, 1840, 2480), "i": (270, 2290, 3010),
    "o": (570, 840, 2410), "u": (300, 870, 2240), "ae": (660, 1720, 2410),
    "er": (490, 1350, 1690), "uh": (640, 1190, 2390),
}


def env(a=0.01, d=0.05, s=0.7, r=0.06):
    return {"attack": a, "decay": d, "sustain": s, "release": r}


def layer(wave, freq, start, dur, vol, **kw):
    out = {"wave": wave, "frequency": round(freq, 2), "start": round(start, 4),
           "duration": round(dur, 4), "volume": vol}
    out.update(kw)
    return out


def formants(v, v2=None, scale=1.0, q=(7, 9, 11), gains=(1.0, 0.55, 0.3)):
    a = VOWELS[v]
    b = VOWELS[v2] if v2 else None
    out = []
    for i in range(3):
        f = {"frequency": round(a[i] * scale), "q": q[i], "gain": gains[i]}
        if b:
            f["sweepTo"] = round(b[i] * scale)
        out.append(f)
    return out


def syl(start, dur, f0, f1=None, v="a", v2=None, wave="saw", scale=1.0, vol=1.0, vib=(5.5, 0.25),
        a=0.02, r=0.07, s=0.85, **kw):
    """One voiced syllable: pitch f0 gliding to f1, vowel v gliding to v2."""
    out = layer(wave, f0, start, dur, vol, envelope=env(a, 0.06, s, r),
                formants=formants(v, v2, scale), **kw)
    if f1:
        out["sweepTo"] = round(f1, 2)
    if vib:
        out["vibrato"] = {"rate": vib[0], "depth": vib[1]}
    return out


def noise(start, dur, vol, seed, lo=0, hi=0, rate=44100, e=None, **kw):
    out = layer("noise", rate, start, dur, vol, seed=seed, envelope=e or env(0.002, 0.03, 0, 0.02),
                **kw)
    if lo:
        out["lowPass"] = lo
    if hi:
        out["highPass"] = hi
    return out


def click(start, centre, vol, seed, dur=0.006, q=3):
    """A consonant or a tongue click: a few milliseconds of noise in one band."""
    return noise(start, dur, vol, seed, e=env(0.0005, dur, 0, 0.01),
                 formants=[{"frequency": centre, "q": q, "gain": 1.5}])


def tone(wave, f0, start, dur, vol, f1=None, e=None, **kw):
    out = layer(wave, f0, start, dur, vol, envelope=e or env(0.005, 0.08, 0.4, 0.1), **kw)
    if f1:
        out["sweepTo"] = f1
    return out


def sound(name, layers, peak=-3.0, loop=False, rate=None):
    doc = {"type": "sound", "name": name, "normalize": peak}
    if loop:
        doc["loop"] = True
    if rate:  # a lower rate for textures without highs: quicker to synthesise
        doc["sampleRate"] = rate
        for l in layers:
            if l["wave"] == "noise":
                l["frequency"] = min(l["frequency"], rate)  # white noise at this rate
    doc["layers"] = layers
    return doc


def bed(dur, vol, seed, lo, hi=0, rate=44100, swell=None):
    """A continuous noise bed for a loop; its release crossfades into the loop's start."""
    out = noise(0, dur, vol, seed, lo=lo, hi=hi, rate=rate, e=env(0.4, 0, 1, 0.4))
    if swell:  # slow tremolo: a half-mixed ring modulation at a few tenths of a hertz
        out["ring"] = {"frequency": swell, "mix": 0.5}
    return out


# ---------------------------------------------------------------------------------------------
# Heroes. Each entry builds the five recipes of one hero.

def ashmo():
    # The young all-rounder: bright, friendly tenor. "Hey-yah!"
    sc = 1.05
    return {
        "Replica": sound("AshmoReplica", [
            click(0.0, 2500, 0.25, 11),
            syl(0.01, 0.16, 190, 230, "e", "i", scale=sc),
            syl(0.22, 0.26, 240, 200, "i", "a", scale=sc, vib=(6, 0.35)),
        ]),
        "TakeDamage": sound("AshmoTakeDamage", [
            noise(0, 0.05, 0.3, 12, hi=800, lo=5000),
            syl(0.01, 0.2, 230, 160, "u", "o", scale=sc, r=0.1, drive=1.5),
        ]),
        "Death": sound("AshmoDeath", [
            syl(0, 1.1, 240, 110, "a", "u", scale=sc, vib=(5, 0.9), a=0.03, r=0.45,
                sweepCurve="linear"),
            noise(0.1, 0.9, 0.08, 13, lo=1200, e=env(0.3, 0.3, 0.4, 0.4)),
        ]),
        "Background": sound("AshmoBackground", [
            bed(4.0, 0.6, 14, lo=600, hi=80, swell=0.25),
            tone("sine", 2900, 1.1, 0.08, 0.05, 3500, vibrato={"rate": 28, "depth": 1}),
            tone("sine", 3100, 1.25, 0.08, 0.04, 3700, vibrato={"rate": 28, "depth": 1}),
            tone("sine", 2600, 3.0, 0.1, 0.04, 3300, vibrato={"rate": 24, "depth": 1}),
        ], peak=-14, loop=True, rate=22050),
        "Ability": sound("AshmoAbility", [
            tone("triangle", n, 0.07 * i, 0.12, 0.5, e=env(0.003, 0.05, 0.5, 0.25),
                 vibrato={"rate": 7, "depth": 0.15})
            for i, n in enumerate((523.25, 659.26, 783.99, 1046.5, 1318.5))
        ] + [noise(0, 0.5, 0.15, 15, hi=5000, e=env(0.05, 0.2, 0.3, 0.2))]),
    }


def mushembo():
    # The slow bruiser: a deep, gravelly bass with a growl (low ring modulation) and grit.
    sc, g = 0.82, {"drive": 3.0, "ring": {"frequency": 31, "mix": 0.35}}
    return {
        "Replica": sound("MushemboReplica", [
            syl(0, 0.3, 82, 74, "o", "u", scale=sc, vib=(3, 0.3), **g),
            click(0.34, 500, 0.4, 21, dur=0.01),
            syl(0.35, 0.34, 96, 70, "a", "o", scale=sc, vib=(3, 0.4), r=0.12, **g),
        ]),
        "TakeDamage": sound("MushemboTakeDamage", [
            syl(0, 0.2, 90, 68, "uh", "u", scale=sc, r=0.12, **g),
            tone("sine", 70, 0, 0.08, 0.5, 45, e=env(0.002, 0.08, 0, 0.05)),
        ]),
        "Death": sound("MushemboDeath", [
            syl(0, 1.3, 95, 42, "a", "u", scale=sc, vib=(3, 0.8), a=0.05, r=0.5,
                sweepCurve="linear", **g),
            tone("sine", 60, 1.2, 0.2, 0.6, 30, e=env(0.005, 0.2, 0, 0.2)),
            noise(1.2, 0.25, 0.3, 22, lo=300),
        ]),
        "Background": sound("MushemboBackground", [
            bed(4.0, 0.5, 23, lo=220, swell=0.22),
            tone("sine", 46, 0, 4.0, 0.25, e=env(0.4, 0, 1, 0.4),
                 vibrato={"rate": 0.3, "depth": 0.3}),
        ], peak=-14, loop=True, rate=22050),
        "Ability": sound("MushemboAbility", [
            tone("sine", 130, 0, 0.4, 0.9, 32, e=env(0.002, 0.3, 0.2, 0.3)),
            noise(0, 0.6, 0.6, 24, lo=500, e=env(0.003, 0.25, 0.2, 0.3)),
            tone("square", 60, 0.02, 0.3, 0.15, 35, lowPass=300, drive=2,
                 e=env(0.005, 0.2, 0.3, 0.2)),
        ]),
    }


def mushmando():
    # The commando: clipped words over a radio (band-limited, a little crushed) ending in a
    # squelch. "Hut! Go!"
    radio = {"highPass": 350, "lowPass": 3200, "crush": {"bits": 7, "rate": 11025}, "drive": 2}
    return {
        "Replica": sound("MushmandoReplica", [
            noise(0, 0.03, 0.15, 31, hi=1500, crush={"bits": 5, "rate": 8000}),
            click(0.03, 3000, 0.3, 32),
            syl(0.04, 0.14, 135, 120, "uh", "uh", vib=None, **radio),
            click(0.3, 1800, 0.35, 33, dur=0.01),
            syl(0.31, 0.2, 150, 115, "o", "u", vib=None, **radio),
            noise(0.58, 0.08, 0.35, 34, hi=1200, crush={"bits": 4, "rate": 8000},
                  e=env(0.001, 0.06, 0.2, 0.03)),
        ]),
        "TakeDamage": sound("MushmandoTakeDamage", [
            syl(0, 0.15, 150, 110, "uh", "u", vib=None, r=0.08, **radio),
            noise(0.02, 0.05, 0.2, 35, hi=2000),
        ]),
        "Death": sound("MushmandoDeath", [
            syl(0, 0.9, 160, 80, "a", "o", vib=(5, 0.6), r=0.3, sweepCurve="linear", **radio),
            noise(0.95, 0.5, 0.25, 36, hi=800, lo=5000, crush={"bits": 4, "rate": 6000},
                  e=env(0.005, 0.1, 0.6, 0.2)),
        ]),
        "Background": sound("MushmandoBackground", [
            bed(4.0, 0.35, 37, lo=4000, hi=1200),
            noise(0, 4.0, 0.25, 38, rate=900, lo=3000, hi=900, crush={"bits": 3, "rate": 5000},
                  e=env(0.4, 0, 1, 0.4), ring={"frequency": 0.7, "mix": 0.8}),
            tone("sine", 1000, 2.2, 0.12, 0.08, e=env(0.005, 0.02, 1, 0.01)),
        ], peak=-16, loop=True, rate=22050),
        "Ability": sound("MushmandoAbility", [
            tone("sine", 1000, 0, 0.08, 0.3, e=env(0.002, 0.01, 1, 0.01)),
            tone("sine", 1400, 0.11, 0.08, 0.3, e=env(0.002, 0.01, 1, 0.01)),
            click(0.25, 3500, 0.8, 39, dur=0.01, q=6),
            click(0.33, 2200, 0.8, 40, dur=0.015, q=6),
            tone("square", 900, 0.25, 0.03, 0.15, 700, ring={"frequency": 1370, "mix": 1},
                 e=env(0.001, 0.03, 0, 0.05)),
        ]),
    }


def t800():
    # The heavy cyborg: a flat, low, square-wave monotone, ring-modulated and bit-crushed, in
    # three even syllables with a hard stop between them.
    robot = {"ring": {"frequency": 58, "mix": 0.6}, "crush": {"bits": 6, "rate": 11025},
             "duty": 0.3}
    sc = 0.9
    return {
        "Replica": sound("MushmenatorT800Replica", [
            syl(0.0, 0.15, 98, None, "a", "ae", wave="square", scale=sc, vib=None, a=0.005,
                r=0.02, s=1, **robot),
            syl(0.2, 0.15, 98, None, "e", "er", wave="square", scale=sc, vib=None, a=0.005,
                r=0.02, s=1, **robot),
            syl(0.4, 0.26, 104, 88, "o", "u", wave="square", scale=sc, vib=None, a=0.005,
                r=0.04, s=1, **robot),
            click(0.72, 1200, 0.3, 41, dur=0.01),
        ]),
        "TakeDamage": sound("MushmenatorT800TakeDamage", [
            tone("square", 520, 0, 0.05, 0.4, 300, ring={"frequency": 1370, "mix": 1},
                 e=env(0.001, 0.05, 0, 0.08)),
            syl(0.03, 0.22, 92, 70, "uh", "u", wave="square", scale=sc, vib=None, r=0.05,
                ring={"frequency": 45, "mix": 0.7}, crush={"bits": 4, "rate": 8000}),
        ]),
        "Death": sound("MushmenatorT800Death", [
            tone("square", 220, 0, 1.5, 0.6, 18, duty=0.3, lowPass=2500,
                 ring={"frequency": 58, "mix": 0.5}, crush={"bits": 4, "rate": 6000},
                 e=env(0.005, 0.2, 0.8, 0.3)),
            tone("sine", 1800, 0, 0.8, 0.15, 200, e=env(0.005, 0.3, 0.3, 0.3)),
            noise(1.45, 0.3, 0.25, 42, hi=2000, crush={"bits": 3, "rate": 4000}),
        ]),
        "Background": sound("MushmenatorT800Background", [
            tone("saw", 50, 0, 4.0, 0.5, lowPass=400, e=env(0.4, 0, 1, 0.4)),
            tone("sine", 120, 0, 4.0, 0.3, e=env(0.4, 0, 1, 0.4),
                 ring={"frequency": 0.5, "mix": 0.5}),
            tone("saw", 700, 1.0, 0.35, 0.08, 1100, lowPass=2000, e=env(0.05, 0.1, 0.8, 0.1)),
            tone("saw", 1100, 1.45, 0.3, 0.08, 700, lowPass=2000, e=env(0.05, 0.1, 0.8, 0.1)),
        ], peak=-14, loop=True, rate=22050),
        "Ability": sound("MushmenatorT800Ability", [
            tone("saw", 110, 0, 0.7, 0.6, 1400, lowPass=4000, crush={"bits": 6, "rate": 16000},
                 e=env(0.05, 0.1, 0.9, 0.15)),
            tone("square", 55, 0, 0.7, 0.3, 110, lowPass=600, e=env(0.05, 0.1, 0.9, 0.15)),
            click(0.72, 2000, 0.6, 43, dur=0.012),
        ]),
    }


def t1000():
    # The liquid-metal cyborg: smooth, higher and colder; a sine-like voice with a metallic
    # ring and vowels that melt into each other.
    metal = {"ring": {"frequency": 310, "mix": 0.45}, "crush": {"bits": 9, "rate": 22050}}
    sc = 1.1
    return {
        "Replica": sound("MushmenatorT1000Replica", [
            syl(0.0, 0.36, 150, 165, "i", "o", wave="triangle", scale=sc, vib=(11, 0.12),
                **metal),
            syl(0.4, 0.3, 165, 140, "u", "i", wave="triangle", scale=sc, vib=(11, 0.12),
                r=0.12, **metal),
            tone("sine", 2600, 0.05, 0.55, 0.05, 3400, e=env(0.1, 0.2, 0.5, 0.2),
                 ring={"frequency": 620, "mix": 1}),
        ]),
        "TakeDamage": sound("MushmenatorT1000TakeDamage", [
            tone("sine", 880, 0, 0.04, 0.5, 640, ring={"frequency": 1130, "mix": 0.7},
                 e=env(0.001, 0.1, 0.1, 0.15)),
            noise(0, 0.12, 0.25, 51, formants=[{"frequency": 1500, "sweepTo": 500, "q": 5}],
                  e=env(0.002, 0.1, 0.2, 0.08)),
            syl(0.05, 0.18, 160, 120, "e", "u", wave="triangle", scale=sc, vib=None, r=0.06,
                **metal),
        ]),
        "Death": sound("MushmenatorT1000Death", [
            syl(0, 1.3, 170, 55, "i", "u", wave="triangle", scale=sc, vib=(4, 1.5), a=0.03,
                r=0.5, sweepCurve="linear", **metal),
            noise(0.3, 1.2, 0.2, 52, formants=[{"frequency": 2500, "sweepTo": 300, "q": 4}],
                  e=env(0.3, 0.3, 0.6, 0.4)),
        ]),
        "Background": sound("MushmenatorT1000Background", [
            tone("sine", 880, 0, 4.0, 0.2, e=env(0.4, 0, 1, 0.4), ring={"frequency": 3.3,
                 "mix": 0.4}, vibrato={"rate": 0.25, "depth": 0.4}),
            tone("sine", 1318.5, 0, 4.0, 0.15, e=env(0.4, 0, 1, 0.4),
                 ring={"frequency": 470, "mix": 0.6}),
            bed(4.0, 0.2, 53, lo=6000, hi=3000, swell=0.4),
        ], peak=-16, loop=True, rate=22050),
        "Ability": sound("MushmenatorT1000Ability", [
            noise(0, 0.6, 0.5, 54, formants=[{"frequency": 400, "sweepTo": 3500, "q": 6}],
                  e=env(0.1, 0.2, 0.7, 0.2)),
            tone("sine", 600, 0.1, 0.5, 0.3, 2400, ring={"frequency": 310, "mix": 0.8},
                 e=env(0.05, 0.2, 0.6, 0.2)),
        ]),
    }


def fedya():
    # The archer: an open, ringing folk tenor (a purer, rounder source than the others) with a
    # jaunty upward lilt. "Hop-hey!"
    sc = 1.0
    return {
        "Replica": sound("FedyaKrukovReplica", [
            noise(0, 0.04, 0.2, 61, hi=1500, lo=6000),
            syl(0.03, 0.14, 180, 200, "o", "o", wave="triangle", scale=sc, vib=(6, 0.3)),
            click(0.2, 3000, 0.3, 62),
            syl(0.22, 0.34, 220, 290, "e", "i", wave="triangle", scale=sc, vib=(6.5, 0.5),
                r=0.12),
        ]),
        "TakeDamage": sound("FedyaKrukovTakeDamage", [
            syl(0, 0.18, 260, 200, "a", "i", scale=sc, vib=None, r=0.08),
            noise(0, 0.04, 0.2, 63, hi=2500),
        ]),
        "Death": sound("FedyaKrukovDeath", [
            syl(0, 0.35, 240, 200, "o", "o", scale=sc, vib=(5, 0.5), r=0.1),
            syl(0.42, 0.9, 210, 120, "o", "u", scale=sc, vib=(5, 0.8), r=0.4,
                sweepCurve="linear"),
        ]),
        "Background": sound("FedyaKrukovBackground", [
            bed(4.0, 0.5, 64, lo=900, hi=150, swell=0.18),
            tone("sine", 1800, 0.8, 0.25, 0.06, 2400, e=env(0.02, 0.1, 0.6, 0.1),
                 vibrato={"rate": 9, "depth": 0.4}),
            tone("sine", 2400, 1.1, 0.35, 0.05, 1600, e=env(0.02, 0.1, 0.6, 0.1),
                 vibrato={"rate": 9, "depth": 0.4}),
        ], peak=-14, loop=True, rate=22050),
        "Ability": sound("FedyaKrukovAbility", [
            noise(0.12 * i, 0.15, 0.4, 65 + i,
                  formants=[{"frequency": 1200 + 500 * i, "sweepTo": 3500, "q": 5}],
                  e=env(0.03, 0.1, 0.4, 0.1)) for i in range(3)
        ] + [tone("triangle", 196, 0, 0.08, 0.5, 150, e=env(0.001, 0.1, 0.1, 0.1),
                  vibrato={"rate": 30, "depth": 0.5})]),
    }


def predator():
    # The hunter: the famous throaty rattle, a fast train of tongue clicks over a low, rough
    # trill, then a hiss.
    clicks = [click(0.045 * i, 1800 + 900 * (i % 3), 0.9, 71 + i, dur=0.004, q=5)
              for i in range(10)]
    return {
        "Replica": sound("MushpredatorReplica", clicks + [
            tone("saw", 68, 0.02, 0.5, 1.5, 60, lowPass=900, drive=3,
                 ring={"frequency": 22, "mix": 0.9}, e=env(0.05, 0.1, 0.8, 0.15),
                 formants=formants("o", "u", 0.8)),
            noise(0.5, 0.2, 0.1, 81, hi=3000, lo=8000, e=env(0.02, 0.1, 0.5, 0.1)),
        ]),
        "TakeDamage": sound("MushpredatorTakeDamage", [
            tone("saw", 420, 0, 0.18, 0.7, 260, drive=3, ring={"frequency": 37, "mix": 0.6},
                 formants=formants("a", "ae", 1.2), e=env(0.005, 0.05, 0.8, 0.08)),
            click(0.0, 2500, 0.6, 82),
        ]),
        "Death": sound("MushpredatorDeath", [
            tone("saw", 300, 0, 1.0, 0.7, 90, drive=4, ring={"frequency": 29, "mix": 0.6},
                 formants=formants("a", "u", 1.0), sweepCurve="linear",
                 e=env(0.02, 0.2, 0.8, 0.4), vibrato={"rate": 4, "depth": 0.6}),
        ] + [click(1.1 + 0.09 * i, 2200, 0.5 - 0.08 * i, 83 + i, dur=0.004, q=5)
             for i in range(5)]),
        "Background": sound("MushpredatorBackground", [
            tone("square", 4200, 0, 4.0, 0.15, lowPass=6000, ring={"frequency": 31, "mix": 0.9},
                 e=env(0.4, 0, 1, 0.4)),
            bed(4.0, 0.3, 88, lo=500, swell=0.3),
            tone("sine", 55, 0, 0.12, 0.6, e=env(0.005, 0.1, 0, 0.05)),
            tone("sine", 55, 0.3, 0.12, 0.4, e=env(0.005, 0.1, 0, 0.05)),
            tone("sine", 55, 2.0, 0.12, 0.6, e=env(0.005, 0.1, 0, 0.05)),
            tone("sine", 55, 2.3, 0.12, 0.4, e=env(0.005, 0.1, 0, 0.05)),
        ], peak=-16, loop=True),
        "Ability": sound("MushpredatorAbility", [
            noise(0, 0.7, 0.5, 89, formants=[{"frequency": 3500, "sweepTo": 600, "q": 8}],
                  e=env(0.05, 0.2, 0.6, 0.2)),
            tone("sine", 2000, 0, 0.7, 0.2, 500, ring={"frequency": 17, "mix": 1},
                 e=env(0.05, 0.2, 0.6, 0.2)),
        ]),
    }


def doc():
    # The inventor: an excited, wavering old voice (wide slow vibrato), reedy and breathy,
    # leaping up at the end.
    sc = 1.0
    shaky = (6.5, 0.8)
    reedy = {"wave": "square", "duty": 0.35}
    return {
        "Replica": sound("DocMushbrownReplica", [
            noise(0.0, 0.75, 0.25, 95, formants=formants("ae", "i", 1.0), e=env(0.05, 0.1, 0.8, 0.1)),
            syl(0.0, 0.22, 180, 220, "ae", "e", scale=sc, vib=shaky, **reedy),
            click(0.27, 2700, 0.35, 91),
            syl(0.28, 0.16, 230, 240, "e", "i", scale=sc, vib=shaky, **reedy),
            syl(0.48, 0.3, 270, 360, "i", "ae", scale=sc, vib=shaky, r=0.1, **reedy),
        ]),
        "TakeDamage": sound("DocMushbrownTakeDamage", [
            syl(0, 0.22, 230, 300, "o", "a", scale=sc, vib=(8, 1.2), r=0.08),
            noise(0, 0.05, 0.2, 92, hi=1500),
        ]),
        "Death": sound("DocMushbrownDeath", [
            syl(0, 1.0, 260, 110, "o", "u", scale=sc, vib=(6, 1.4), r=0.35, sweepCurve="linear"),
            noise(0.9, 0.6, 0.2, 93, hi=3000, crush={"bits": 4, "rate": 9000},
                  ring={"frequency": 13, "mix": 1}),
        ]),
        "Background": sound("DocMushbrownBackground", [
            tone("saw", 60, 0, 4.0, 0.2, lowPass=300, e=env(0.4, 0, 1, 0.4)),
        ] + [tone("sine", f, t, 0.05, 0.25, f * 2.2, e=env(0.002, 0.03, 0.2, 0.03))
             for t, f in ((0.2, 500), (0.55, 700), (0.7, 420), (1.3, 620), (1.9, 540),
                          (2.15, 800), (2.6, 460), (3.1, 650), (3.35, 520))]
        , peak=-14, loop=True, rate=22050),
        "Ability": sound("DocMushbrownAbility", [
            tone("square", 90, 0, 0.6, 0.5, 900, lowPass=5000, ring={"frequency": 120, "mix": 0.5},
                 e=env(0.05, 0.1, 0.9, 0.05)),
            noise(0.6, 0.2, 0.8, 94, hi=1500, crush={"bits": 4, "rate": 12000},
                  e=env(0.001, 0.1, 0.3, 0.1)),
            tone("sine", 3000, 0.6, 0.1, 0.3, 300, e=env(0.001, 0.1, 0, 0.1)),
        ]),
    }


def tony():
    # The boss: a rough, confident baritone with grit, falling at the end of the phrase.
    sc, g = 0.85, {"drive": 2.5, "lowPass": 2200}
    return {
        "Replica": sound("TonyMushmanoReplica", [
            click(0.0, 4500, 0.3, 101, dur=0.03, q=2),
            syl(0.03, 0.2, 112, 122, "e", "ae", scale=sc, vib=(4, 0.2), **g),
            syl(0.28, 0.18, 118, 108, "er", "o", scale=sc, vib=(4, 0.2), **g),
            syl(0.5, 0.35, 108, 85, "o", "o", scale=sc, vib=(4, 0.3), r=0.12, **g),
        ]),
        "TakeDamage": sound("TonyMushmanoTakeDamage", [
            syl(0, 0.2, 140, 100, "a", "uh", scale=sc, vib=None, r=0.08, **g),
            noise(0, 0.06, 0.2, 102, hi=1000, lo=4000),
        ]),
        "Death": sound("TonyMushmanoDeath", [
            syl(0, 1.3, 140, 70, "a", "o", scale=sc, vib=(4, 0.5), a=0.04, r=0.45,
                sweepCurve="linear", **g),
            noise(0.2, 1.0, 0.08, 103, lo=1000, e=env(0.3, 0.3, 0.5, 0.4)),
        ]),
        "Background": sound("TonyMushmanoBackground", [
            tone("triangle", f, 0.5 * i, 0.42, 0.5, e=env(0.01, 0.2, 0.4, 0.1), lowPass=500)
            for i, f in enumerate((55.0, 69.3, 82.41, 92.5, 98.0, 82.41, 73.42, 61.74))
        ] + [
            bed(4.0, 0.15, 105, lo=700),
        ] + [  # vinyl crackle
            noise(0.13 + 0.37 * i, 0.002, 0.4, 106 + i, hi=3000, e=env(0.0002, 0.002, 0, 0.003))
            for i in range(10)
        ], peak=-14, loop=True),
        "Ability": sound("TonyMushmanoAbility", [
            click(0.0, 3000, 0.8, 115, dur=0.012, q=6),
            click(0.09, 1800, 0.8, 116, dur=0.02, q=6),
        ] + [  # a low, menacing brass stab
            tone("saw", f, 0.15, 0.45, 0.35, lowPass=1500, drive=1.5, e=env(0.06, 0.2, 0.6, 0.2))
            for f in (110.0, 130.81, 164.81)
        ]),
    }


def mushmask():
    # The cartoon trickster: huge pitch swoops and a wobbly vibrato. "Woo-hoo!"
    sc = 1.15
    return {
        "Replica": sound("MushmaskReplica", [
            syl(0, 0.3, 160, 520, "u", "o", scale=sc, vib=(9, 1.2), sweepCurve="linear"),
            syl(0.34, 0.4, 560, 260, "u", "u", scale=sc, vib=(10, 1.5), r=0.1),
        ]),
        "TakeDamage": sound("MushmaskTakeDamage", [
            tone("sine", 320, 0, 0.3, 0.8, 180, vibrato={"rate": 14, "depth": 3},
                 e=env(0.002, 0.1, 0.6, 0.1)),
            syl(0, 0.12, 400, 600, "o", "i", scale=sc, vib=None, r=0.05),
        ]),
        "Death": sound("MushmaskDeath", [
            tone("sine", 1600, 0, 0.6, 0.5, 200, e=env(0.01, 0.1, 0.9, 0.05)),
        ] + [syl(0.68 + 0.3 * i, 0.25 if i < 2 else 0.55, f, f * 0.97, "u", "a", scale=sc,
                 vib=(5, 0.6) if i == 2 else None, r=0.08)
             for i, f in enumerate((233.08, 220.0, 207.65))], peak=-3),
        "Background": sound("MushmaskBackground", [
            noise(0.5 * i, 0.01, 0.5 if i % 2 == 0 else 0.35, 121 + i,
                  formants=[{"frequency": 3000 if i % 2 == 0 else 2200, "q": 8}],
                  e=env(0.0005, 0.01, 0, 0.02)) for i in range(8)
        ] + [
            tone("saw", 147, 0, 4.0, 0.12, e=env(0.4, 0, 1, 0.4), vibrato={"rate": 0.5,
                 "depth": 2}, formants=formants("u", None, 1.2), ring={"frequency": 0.5,
                                                                      "mix": 0.6}),
        ], peak=-14, loop=True, rate=22050),
        "Ability": sound("MushmaskAbility", [
            tone("sine", 300, 0, 0.8, 0.5, 2200, vibrato={"rate": 14, "depth": 1},
                 e=env(0.05, 0.2, 0.8, 0.15)),
            noise(0, 0.9, 0.5, 131, formants=[{"frequency": 300, "sweepTo": 2500, "q": 3}],
                  e=env(0.2, 0.2, 0.8, 0.2), ring={"frequency": 9, "mix": 0.6}),
        ]),
    }


def mushnibal():
    # The glutton: a calm, creepy whisper that turns into a hummed "mmm" and a wet slurp.
    return {
        "Replica": sound("MushnibalReplica", [
            noise(0, 0.25, 0.7, 141, formants=formants("i", "e", 1.0, q=(10, 12, 12)),
                  e=env(0.05, 0.1, 0.8, 0.08)),
            tone("sine", 110, 0.3, 0.45, 0.6, 104, lowPass=500, vibrato={"rate": 4, "depth": 0.3},
                 e=env(0.05, 0.1, 0.8, 0.2)),
            noise(0.85, 0.12, 0.5, 142, formants=[{"frequency": 600, "sweepTo": 1800, "q": 6}],
                  e=env(0.01, 0.05, 0.6, 0.05)),
        ]),
        "TakeDamage": sound("MushnibalTakeDamage", [
            noise(0, 0.25, 0.8, 143, formants=formants("ae", "a", 1.0),
                  e=env(0.005, 0.1, 0.6, 0.1)),
            syl(0, 0.12, 120, 100, "uh", "u", vib=None, vol=0.5),
        ]),
        "Death": sound("MushnibalDeath", [
            noise(0, 1.0, 0.7, 144, formants=formants("a", "u", 1.0),
                  e=env(0.1, 0.3, 0.6, 0.4)),
            tone("saw", 80, 0.6, 0.8, 0.4, 50, lowPass=600, ring={"frequency": 18, "mix": 0.9},
                 e=env(0.1, 0.2, 0.6, 0.3)),
        ]),
        "Background": sound("MushnibalBackground", [
            noise(0, 1.8, 0.6, 145, formants=formants("o", "a", 1.0), e=env(0.8, 0.2, 0.8, 0.6)),
            noise(2.1, 1.6, 0.5, 146, formants=formants("a", "o", 1.0), e=env(0.6, 0.2, 0.6, 0.6)),
            tone("sine", 73.42, 0, 4.0, 0.25, e=env(0.4, 0, 1, 0.4),
                 vibrato={"rate": 0.2, "depth": 0.5}),
        ], peak=-16, loop=True, rate=22050),
        "Ability": sound("MushnibalAbility", [
            noise(0, 0.08, 0.9, 147, lo=1500, e=env(0.001, 0.07, 0, 0.05)),
            tone("sine", 90, 0, 0.12, 0.8, 45, e=env(0.001, 0.12, 0, 0.05)),
            click(0.1, 3500, 0.6, 148),
            noise(0.18, 0.35, 0.6, 149, formants=[{"frequency": 500, "sweepTo": 2000, "q": 5}],
                  e=env(0.02, 0.1, 0.7, 0.1), ring={"frequency": 23, "mix": 0.5}),
        ]),
    }


def mushliloo():
    # The tiny glass cannon: a cute, high, sing-song voice with child-sized vowels. "Li-loo!"
    sc = 1.35
    return {
        "Replica": sound("MushlilooReplica", [
            syl(0, 0.15, 420, 470, "i", "i", scale=sc, vib=(7, 0.4)),
            syl(0.2, 0.3, 520, 600, "u", "u", scale=sc, vib=(7, 0.6), r=0.1),
            tone("sine", 2093, 0.45, 0.05, 0.15, e=env(0.002, 0.05, 0.3, 0.15)),
        ]),
        "TakeDamage": sound("MushlilooTakeDamage", [
            syl(0, 0.16, 640, 820, "i", "e", scale=sc, vib=None, r=0.06),
        ]),
        "Death": sound("MushlilooDeath", [
            syl(0, 0.9, 560, 260, "e", "u", scale=sc, vib=(6, 1.0), r=0.35),
            tone("sine", 1568, 0.9, 0.3, 0.2, 784, e=env(0.01, 0.2, 0.3, 0.3)),
        ]),
        "Background": sound("MushlilooBackground", [
            tone("sine", f, t, 0.05, 0.35, e=env(0.002, 0.1, 0.2, 0.6))
            for t, f in ((0.0, 1567.98), (0.5, 1318.51), (1.0, 1760.0), (1.5, 2093.0),
                         (2.0, 1567.98), (2.5, 1174.66), (3.0, 1318.51), (3.5, 1046.5))
        ] + [bed(4.0, 0.1, 151, lo=8000, hi=4000)], peak=-16, loop=True),
        "Ability": sound("MushlilooAbility", [
            tone("triangle", f, 0.06 * i, 0.1, 0.5, e=env(0.002, 0.05, 0.4, 0.2),
                 vibrato={"rate": 9, "depth": 0.2})
            for i, f in enumerate((1046.5, 1318.51, 1567.98, 2093.0, 2637.0))
        ] + [tone("sine", 400, 0, 0.4, 0.4, 1600, e=env(0.02, 0.2, 0.5, 0.1))]),
    }


def mushriple():
    # The last hero, a chitin-armoured alien: a hiss, a scrape of clicks and a high shriek.
    shriek = {"drive": 4, "ring": {"frequency": 43, "mix": 0.5}}
    return {
        "Replica": sound("MushripleReplica", [
            noise(0, 0.3, 0.6, 161, formants=formants("i", "i", 1.3, q=(4, 5, 5)),
                  e=env(0.05, 0.1, 0.7, 0.05)),
        ] + [click(0.3 + 0.03 * i, 1400 + 300 * i, 0.8, 162 + i, dur=0.004, q=6) for i in range(4)]
          + [tone("saw", 520, 0.45, 0.4, 0.6, 760, formants=formants("ae", "i", 1.4),
                  e=env(0.02, 0.1, 0.8, 0.12), **shriek)]),
        "TakeDamage": sound("MushripleTakeDamage", [
            tone("saw", 700, 0, 0.18, 0.7, 900, formants=formants("a", "i", 1.4),
                 e=env(0.005, 0.05, 0.8, 0.08), **shriek),
            noise(0, 0.1, 0.4, 171, hi=4000),
        ]),
        "Death": sound("MushripleDeath", [
            tone("saw", 800, 0, 1.2, 0.7, 180, formants=formants("i", "a", 1.3),
                 e=env(0.01, 0.2, 0.8, 0.4), sweepCurve="linear",
                 vibrato={"rate": 7, "depth": 1}, **shriek),
            noise(0.6, 0.9, 0.3, 172, hi=5000, e=env(0.3, 0.2, 0.6, 0.3),
                  ring={"frequency": 11, "mix": 0.7}),
        ]),
        "Background": sound("MushripleBackground", [
            bed(4.0, 0.4, 173, lo=1800, hi=600, swell=0.28),
        ] + [tone("sine", f, t, 0.04, 0.4, f * 2, e=env(0.001, 0.04, 0, 0.08))
             for t, f in ((0.6, 900), (1.9, 1100), (3.2, 800))], peak=-16, loop=True,
            rate=22050),
        "Ability": sound("MushripleAbility", [
            tone("saw", 80, 0, 0.8, 0.5, 640, lowPass=3000, drive=2, e=env(0.1, 0.1, 0.9, 0.15)),
            noise(0, 0.9, 0.5, 174, formants=[{"frequency": 300, "sweepTo": 3000, "q": 4}],
                  e=env(0.2, 0.1, 0.9, 0.15)),
        ] + [click(0.05 * i, 2000, 0.4, 175 + i, dur=0.004, q=6) for i in range(6)]),
    }


HEROES = {
    "Ashmo": ashmo, "Mushembo": mushembo, "Mushmando": mushmando, "MushmenatorT800": t800,
    "MushmenatorT1000": t1000, "FedyaKrukov": fedya, "Mushpredator": predator,
    "DocMushbrown": doc, "TonyMushmano": tony, "Mushmask": mushmask, "Mushnibal": mushnibal,
    "Mushliloo": mushliloo, "Mushriple": mushriple,
}


# ---------------------------------------------------------------------------------------------
# Attack sounds by weapon family.

def whoosh(start, dur, f0, f1, vol, seed, q=2.5):
    return noise(start, dur, vol, seed, formants=[{"frequency": f0, "sweepTo": f1, "q": q}],
                 e=env(dur * 0.4, dur * 0.6, 0, 0.04))


ATTACKS = {
    # Ashmo's sword: a bright swish with a small blade ring.
    "SwingLight": [whoosh(0, 0.12, 900, 2600, 1, 201),
                   tone("sine", 3200, 0.04, 0.03, 0.08, e=env(0.001, 0.05, 0, 0.1),
                        ring={"frequency": 470, "mix": 0.5})],
    # Big two-handed swings: a low, long swoosh and a body thud.
    "SwingHeavy": [whoosh(0, 0.22, 300, 1000, 1, 202, q=2),
                   tone("sine", 110, 0.12, 0.1, 0.6, 40, e=env(0.002, 0.1, 0, 0.05))],
    # A knife: short and high with a thin ting.
    "Slash": [whoosh(0, 0.07, 2200, 5000, 1, 203, q=3),
              tone("sine", 5200, 0.03, 0.02, 0.1, e=env(0.001, 0.04, 0, 0.06))],
    # The liquid-metal blade arm: a metallic shing over a swish.
    "BladeArm": [whoosh(0, 0.09, 1500, 4000, 0.8, 204),
                 tone("sine", 2500, 0.02, 0.05, 0.3, 2700, ring={"frequency": 730, "mix": 0.7},
                      e=env(0.001, 0.06, 0.2, 0.15))],
    # Twin wrist blades: two hissing, very bright cuts and a grinding scrape of metal on metal.
    "WristBlades": [whoosh(0, 0.06, 4000, 8000, 1, 205, q=4),
                    whoosh(0.07, 0.06, 4500, 9000, 0.9, 206, q=4),
                    noise(0.1, 0.08, 0.5, 224, formants=[{"frequency": 2500, "q": 10}],
                          ring={"frequency": 530, "mix": 1}, e=env(0.002, 0.06, 0.2, 0.05))],
    # A wrench: a swish and a metal clank.
    "Wrench": [whoosh(0, 0.1, 600, 1800, 0.8, 207),
               tone("square", 620, 0.09, 0.03, 0.4, 580, ring={"frequency": 1373, "mix": 1},
                    e=env(0.001, 0.06, 0.1, 0.12))],
    # A cartoon mallet: a hollow wooden bonk.
    "Mallet": [whoosh(0, 0.08, 500, 1500, 0.6, 208),
               tone("sine", 420, 0.07, 0.08, 0.9, 160, e=env(0.001, 0.08, 0, 0.06)),
               tone("triangle", 860, 0.07, 0.02, 0.3, e=env(0.001, 0.03, 0, 0.03))],
    # A bite: a wet chomp and a click of teeth.
    "Bite": [noise(0, 0.07, 0.8, 209, lo=1800, e=env(0.003, 0.06, 0, 0.04)),
             tone("sine", 140, 0, 0.08, 0.6, 60, e=env(0.001, 0.08, 0, 0.04)),
             click(0.06, 3800, 0.7, 210, dur=0.004, q=6)],
    # A tail whip: a rising swish ending in a crack.
    "TailWhip": [whoosh(0, 0.16, 400, 3000, 0.8, 211),
                 noise(0.15, 0.015, 1, 212, hi=3000, e=env(0.0005, 0.015, 0, 0.02))],
    # Guns, from light to heavy.
    "ShotPistol": [noise(0, 0.04, 1, 213, hi=1500, e=env(0.0005, 0.04, 0, 0.03)),
                   tone("square", 700, 0, 0.04, 0.3, 160, lowPass=3000,
                        e=env(0.001, 0.04, 0, 0.03))],
    "ShotRifle": [noise(0, 0.02, 1, 214, hi=3000, e=env(0.0003, 0.02, 0, 0.01)),
                  noise(0.005, 0.18, 0.6, 215, lo=1500, e=env(0.001, 0.15, 0, 0.1)),
                  tone("sine", 200, 0, 0.1, 0.6, 55, e=env(0.001, 0.1, 0, 0.05))],
    "ShotShotgun": [noise(0, 0.3, 1, 216, lo=3000, e=env(0.001, 0.25, 0, 0.15)),
                    tone("sine", 90, 0, 0.2, 0.9, 38, e=env(0.001, 0.2, 0, 0.1)),
                    click(0.38, 1500, 0.4, 217, dur=0.01), click(0.46, 1100, 0.4, 218, dur=0.01)],
    # A bowstring: a low twang and the arrow's hiss.
    "Bow": [tone("triangle", 180, 0, 0.08, 0.8, 150, vibrato={"rate": 35, "depth": 0.4},
                 e=env(0.001, 0.1, 0.1, 0.1)),
            whoosh(0.02, 0.15, 3500, 2000, 0.4, 219, q=4)],
    # Energy weapons.
    "Plasma": [tone("saw", 180, 0, 0.15, 0.7, 700, formants=formants("o", "a", 1.5),
                    ring={"frequency": 55, "mix": 0.4}, e=env(0.005, 0.1, 0.5, 0.1))],
    "Laser": [tone("square", 1900, 0, 0.1, 0.6, 320, duty=0.25, lowPass=6000,
                   e=env(0.001, 0.08, 0.3, 0.05))],
    "Zap": [noise(0, 0.15, 0.7, 220, hi=1000, crush={"bits": 3, "rate": 7000},
                  e=env(0.001, 0.12, 0.2, 0.05)),
            tone("square", 120, 0, 0.15, 0.4, 240, ring={"frequency": 1700, "mix": 0.6},
                 lowPass=5000, e=env(0.001, 0.1, 0.3, 0.05))],
    # A lobbed bomb: a rising throw swish and a fizzing fuse.
    "Throw": [whoosh(0, 0.14, 300, 1200, 0.8, 221),
              noise(0.08, 0.25, 0.3, 222, hi=5000, e=env(0.01, 0.1, 0.6, 0.1),
                    ring={"frequency": 25, "mix": 0.6})],
    # A rocket: a thump, then a swelling exhaust roar.
    "Rocket": [tone("sine", 120, 0, 0.08, 0.8, 50, e=env(0.001, 0.08, 0, 0.04)),
               noise(0.03, 0.35, 0.8, 223, formants=[{"frequency": 300, "sweepTo": 2500, "q": 1.5}],
                     e=env(0.05, 0.2, 0.6, 0.2))],
}


def main():
    os.makedirs(OUT, exist_ok=True)
    written = set()
    for hero, make in HEROES.items():
        for kind, doc in make().items():
            name = hero + kind
            assert doc["name"] == name, (doc["name"], name)
            written.add(name)
            with open(os.path.join(OUT, name + ".json"), "w") as f:
                json.dump(doc, f, indent=1)
                f.write("\n")
    for name, layers in ATTACKS.items():
        written.add(name)
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(sound(name, layers, peak=-4), f, indent=1)
            f.write("\n")
    for stale in os.listdir(OUT):
        if stale.endswith(".json") and stale[:-5] not in written:
            os.remove(os.path.join(OUT, stale))
    print(f"{len(written)} recipes in {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
