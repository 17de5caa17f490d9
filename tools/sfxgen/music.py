"""The game's background music, "game_bgm": an evening-garden loop in F major at 90 beats
per minute, 24 bars (64 s). A kalimba sings the tune over a soft pad, a round bass, a
nylon-like harp arpeggio in the later sections, a music box twinkling above, shaker,
soft kick and wood tick, and two far crickets.

Every part is written into a circular buffer one loop long: a note that rings past the
end of bar 24 continues at the start of bar 1, and the reverb and filters run with the
loop's end fed in first (dsp.loop_process), so the last sample flows into the first.

The parts render independently (render_part) so sfxgen.py can run them in parallel."""
import array
import math

from dsp import (TAU, bandpass, db_to_gain, env_decay, env_points, highpass, limit_loop,
                 loop_process, lowpass, midi_hz, mix_wrapped, modal, mul, n_of, reverb,
                 rng_for, scale, sweep, white)

SR = 32000
BPM = 90.0
BEAT = 60.0 / BPM
BARS = 24
LOOP_SECONDS = BARS * 4 * BEAT  # 64 s
N = n_of(LOOP_SECONDS, SR)

# chord name -> (bass note, pad voicing), MIDI numbers
CHORDS = {
    "Fmaj7": (41, (53, 57, 60, 64)),
    "Am7": (45, (52, 55, 57, 60)),
    "Bbmaj7": (46, (53, 57, 58, 62)),
    "C9sus": (48, (53, 55, 58, 62)),
    "Dm7": (50, (53, 57, 60, 62)),
    "Gm7": (43, (53, 55, 58, 62)),
    "C7sus": (48, (53, 55, 58, 60)),
    "C7": (48, (52, 55, 58, 60)),
    "Bb/C": (48, (53, 58, 62, 65)),
}

# one entry per bar; a pair splits the bar in halves
PROGRESSION = [
    # A: bars 1-8
    "Fmaj7", "Am7", "Bbmaj7", "C9sus", "Fmaj7", "Dm7", "Gm7", ("C7sus", "C7"),
    # B: bars 9-16
    "Bbmaj7", "Am7", "Gm7", "C7", "Dm7", "Bbmaj7", "Gm7", ("C7sus", "C7"),
    # A': bars 17-24
    "Fmaj7", "Am7", "Bbmaj7", "C9sus", "Dm7", "Gm7", "Bb/C", "C7",
]

F4, G4, A4, Bb4, C5, D5, E5, F5, G5, A5 = 65, 67, 69, 70, 72, 74, 76, 77, 79, 81

# the tune: (beat, length in beats, note) per bar, beats counted within the bar
_PHRASE_A1 = [
    [(0, 1, C5), (1, .5, A4), (1.5, .5, C5), (2, 2, E5)],
    [(0, .5, D5), (.5, .5, C5), (1, 1, A4), (2, 2, G4)],
    [(0, .5, F4), (.5, .5, A4), (1, 1, D5), (2, 1, C5), (3, 1, A4)],
    [(0, 1.5, G4), (1.5, .5, F4), (2, 2, G4)],
]
TUNE = _PHRASE_A1 + [
    [(0, 1, C5), (1, .5, A4), (1.5, .5, C5), (2, 2, F5)],
    [(0, .5, E5), (.5, .5, D5), (1, 1, C5), (2, 2, A4)],
    [(0, 1, Bb4), (1, 1, D5), (2, 1, F5), (3, .5, E5), (3.5, .5, D5)],
    [(0, 2, C5), (2, 1, Bb4), (3, 1, G4)],
    # B
    [(0, .5, D5), (.5, .5, F5), (1, 2, A5), (3, 1, G5)],
    [(0, 1.5, E5), (1.5, .5, G5), (2, 1, E5), (3, 1, C5)],
    [(0, .5, Bb4), (.5, .5, D5), (1, 1, F5), (2, 1, E5), (3, 1, D5)],
    [(0, 2, E5), (2, 2, C5)],
    [(0, 1, F5), (1, .5, E5), (1.5, .5, D5), (2, 2, A4)],
    [(0, .5, Bb4), (.5, .5, C5), (1, 1, D5), (2, 2, F5)],
    [(0, 1, E5), (1, 1, D5), (2, 1, C5), (3, 1, Bb4)],
    [(0, 2, A4), (2, 2, G4)],
    # A'
] + _PHRASE_A1[:2] + [
    [(0, .5, F4), (.5, .5, A4), (1, 1, D5), (2, 1, F5), (3, 1, E5)],
    [(0, 2, D5), (2, 1, C5), (3, 1, A4)],
    [(0, 1, A4), (1, .5, C5), (1.5, .5, D5), (2, 2, F5)],
    [(0, 1, D5), (1, .5, C5), (1.5, .5, Bb4), (2, 2, D5)],
    [(0, 1, C5), (1, 1, A4), (2, 2, G4)],
    [(0, 2, G4), (2, 1, A4), (3, 1, Bb4)],  # leads back into bar 1
]
assert len(TUNE) == BARS and len(PROGRESSION) == BARS


def t_of(beat):
    return beat * BEAT


def s_of(beat):
    return n_of(t_of(beat), SR)


def chord_spans():
    """(start beat, length in beats, chord name) for the whole loop."""
    spans = []
    for bar, ch in enumerate(PROGRESSION):
        if isinstance(ch, tuple):
            spans.append((bar * 4, 2, ch[0]))
            spans.append((bar * 4 + 2, 2, ch[1]))
        else:
            spans.append((bar * 4, 4, ch))
    return spans


def section(bar):
    return "A" if bar < 8 else ("B" if bar < 16 else "A2")


def _pan(p):
    a = (p + 1.0) * math.pi / 4.0
    return math.cos(a), math.sin(a)


class Part:
    """A stereo circular buffer plus a mono reverb send."""

    def __init__(self):
        self.L = [0.0] * N
        self.R = [0.0] * N
        self.send = [0.0] * N

    def add(self, sig, beat_or_sample, pan=0.0, gain=1.0, send=0.2, at_sample=False):
        pos = beat_or_sample if at_sample else s_of(beat_or_sample)
        gl, gr = _pan(pan)
        mix_wrapped(self.L, sig, pos, gain * gl)
        mix_wrapped(self.R, sig, pos, gain * gr)
        if send:
            mix_wrapped(self.send, sig, pos, gain * send)

    def pack(self):
        return {k: array.array("d", getattr(self, k)) for k in ("L", "R", "send")}


# --------------------------------------------------------------------------- voices

def kalimba(f, vel):
    """A tine struck by a thumb: a round fundamental, a weak octave and the quick 'tine'
    overtone that gives the attack its shimmer."""
    t60 = 1.7 * (440.0 / f) ** 0.35
    n = n_of(t60 * 1.05, SR)
    x = modal([(f, t60, 1.0), (2.0 * f, t60 * 0.35, 0.07), (5.93 * f, 0.1, 0.08),
               (8.9 * f, 0.04, 0.02)], n, SR)
    att = n_of(0.004, SR)
    for i in range(att):
        x[i] *= i / att
    return scale(x, vel)


def music_box(f, vel):
    t60 = 2.0 * (880.0 / f) ** 0.4
    n = n_of(t60, SR)
    x = modal([(f, t60, 1.0), (2.0 * f, t60 * 0.5, 0.18), (4.07 * f, t60 * 0.2, 0.05)], n, SR)
    att = n_of(0.002, SR)
    for i in range(att):
        x[i] *= i / att
    return scale(x, vel)


_PAD_TABLE_SIZE = 4096
_PAD_TABLE = [sum(a * math.sin(TAU * k * i / _PAD_TABLE_SIZE)
                  for k, a in ((1, 1.0), (2, 0.32), (3, 0.14), (4, 0.06), (5, 0.025)))
              for i in range(_PAD_TABLE_SIZE)]


def pad_voice(f, beats, attack=0.9, release=1.4, phase0=0.0):
    """One sustained pad note from a soft wavetable (warm, few harmonics)."""
    hold = t_of(beats)
    n = n_of(hold + release, SR)
    env = env_points([(0, 0), (attack, 1.0), (hold, 0.85), (hold + release, 0.0)], n, SR,
                     curve=1.6)
    tab = _PAD_TABLE
    size = _PAD_TABLE_SIZE
    inc = f * size / SR
    ph = phase0 * size
    out = [0.0] * n
    for i in range(n):
        out[i] = tab[int(ph) % size] * env[i]
        ph += inc
    return out


def bass_note(f, beats):
    n = n_of(t_of(beats) + 0.15, SR)
    x = modal([(f, 1.4, 1.0), (2 * f, 0.7, 0.35), (3 * f, 0.35, 0.12)], n, SR)
    gate = env_points([(0, 0), (0.008, 1.0), (t_of(beats) - 0.05, 0.9),
                       (t_of(beats) + 0.15, 0.0)], n, SR)
    return mul(x, gate)


def harp(f, rng, t60=1.1, bright=0.45):
    """Plucked string (Karplus-Strong with fractional-delay tuning): nylon-soft."""
    p = SR / f
    ni = int(p - 0.6)
    d = p - 0.5 - ni
    c = (1.0 - d) / (1.0 + d)
    buf = [rng.uniform(-1, 1) for _ in range(ni)]
    # soften the excitation
    y = 0.0
    for i in range(ni):
        y += bright * (buf[i] - y)
        buf[i] = y
    m = sum(buf) / ni
    buf = [v - m for v in buf]
    g = 0.001 ** (1.0 / (f * t60))
    n = n_of(t60, SR)
    out = [0.0] * n
    prev = ax1 = ay1 = 0.0
    pos = 0
    for i in range(n):
        cur = buf[pos]
        out[i] = cur
        avg = g * 0.5 * (cur + prev)
        prev = cur
        ay1 = c * avg + ax1 - c * ay1
        ax1 = avg
        buf[pos] = ay1
        pos += 1
        if pos == ni:
            pos = 0
    return out


def shaker(rng, vel):
    n = n_of(0.09, SR)
    env = env_points([(0, 0), (0.012, 1.0), (0.09, 0.0)], n, SR, curve=2.5)
    return scale(bandpass(mul(white(n, rng), env), 5200, 1.1, SR), vel)


def soft_kick(vel):
    n = n_of(0.4, SR)
    f = sweep(105, 52, n_of(0.07, SR)) + [52.0] * (n - n_of(0.07, SR))
    ph = 0.0
    env = env_decay(n, SR, 0.32, attack=0.002)
    out = [0.0] * n
    for i in range(n):
        out[i] = math.sin(ph) * env[i]
        ph += TAU * f[i] / SR
    return scale(out, vel)


def wood_tick(rng, vel):
    n = n_of(0.12, SR)
    x = modal([(1520, 0.05, 1.0), (2380, 0.03, 0.4), (840, 0.04, 0.3)], n, SR)
    click = bandpass(mul(white(n_of(0.004, SR), rng), env_decay(n_of(0.004, SR), SR, 0.003)),
                     2500, 1.0, SR)
    for i, v in enumerate(click):
        x[i] += 0.5 * v
    return scale(x, vel)


def cricket_chirp(f, rng):
    pulses = 3
    n = n_of(0.11, SR)
    out = [0.0] * n
    for k in range(pulses):
        start = n_of(k * 0.032, SR)
        m = n_of(0.014, SR)
        for i in range(m):
            w = math.sin(math.pi * i / m) ** 2
            out[start + i] += w * math.sin(TAU * f * (start + i) / SR)
    return out


# --------------------------------------------------------------------------- parts

def _humanise(rng, beat, spread=0.012):
    return s_of(beat) + n_of(rng.uniform(-spread, spread), SR)


def part_lead():
    rng = rng_for("game_bgm.lead")
    p = Part()
    for bar, notes in enumerate(TUNE):
        for beat, length, note in notes:
            b = bar * 4 + beat
            accent = 1.0 if beat in (0, 2) else 0.86
            vel = accent * rng.uniform(0.88, 1.0)
            p.add(kalimba(midi_hz(note), vel), _humanise(rng, b), pan=-0.12, gain=1.0,
                  send=0.28, at_sample=True)
    return p.pack()


def part_musicbox():
    rng = rng_for("game_bgm.musicbox")
    p = Part()
    spans = chord_spans()
    for start, length, name in spans:
        bar = int(start // 4)
        if section(bar) == "A" or length < 4:
            continue
        voicing = CHORDS[name][1]
        tw = [(2.5, voicing[-1] + 24), (3.0, voicing[-2] + 24), (3.5, voicing[-3] + 24)]
        if bar % 2:
            tw = tw[:2]
        for beat, note in tw:
            p.add(music_box(midi_hz(note), rng.uniform(0.7, 1.0)),
                  _humanise(rng, start + beat, 0.008), pan=0.35, gain=0.38, send=0.45,
                  at_sample=True)
    return p.pack()


def part_pad(side):
    """side -1: the voices detuned flat, panned left; +1: sharp, panned right."""
    rng = rng_for("game_bgm.pad%d" % side)
    p = Part()
    cents = 6.0 * side
    for start, length, name in chord_spans():
        for k, note in enumerate(CHORDS[name][1]):
            f = midi_hz(note) * 2 ** (cents / 1200.0)
            v = pad_voice(f, length, phase0=rng.random())
            p.add(v, start, pan=0.55 * side, gain=0.07, send=0.35)
    return p.pack()


def part_bass():
    rng = rng_for("game_bgm.bass")
    p = Part()
    for start, length, name in chord_spans():
        root = CHORDS[name][0]
        if length == 4:
            pattern = [(0, 2.5, root), (2.5, 1.5, root + 7)]
        else:
            pattern = [(0, 2, root)]
        for beat, dur, note in pattern:
            p.add(bass_note(midi_hz(note), dur), _humanise(rng, start + beat, 0.006),
                  pan=0.0, gain=0.6 * rng.uniform(0.92, 1.0), send=0.06, at_sample=True)
    return p.pack()


def part_harp():
    rng = rng_for("game_bgm.harp")
    p = Part()
    for start, length, name in chord_spans():
        bar = int(start // 4)
        root, v = CHORDS[name]
        tones = [root + 12, v[0], v[1], v[2], v[3], v[2], v[1], v[0]]
        if section(bar) == "A":
            steps = [(0.0, tones[0]), (2.0, tones[3])] if length == 4 else [(0.0, tones[0])]
        else:
            steps = [(k * 0.5, tones[k]) for k in range(int(length * 2))]
        for beat, note in steps:
            swing = 0.06 if (beat * 2) % 2 else 0.0
            vel = (0.9 if beat % 1 == 0 else 0.7) * rng.uniform(0.85, 1.0)
            p.add(harp(midi_hz(note), rng), _humanise(rng, start + beat + swing, 0.006),
                  pan=0.4, gain=1.0 * vel, send=0.3, at_sample=True)
    return p.pack()


def part_drums():
    rng = rng_for("game_bgm.drums")
    p = Part()
    for bar in range(BARS):
        sec = section(bar)
        b0 = bar * 4
        for k in range(8):
            off = k % 2 == 1
            beat = b0 + k * 0.5 + (0.08 if off else 0.0)
            vel = (0.75 if off else 0.45) * rng.uniform(0.8, 1.0)
            if sec == "A" and bar < 2:
                vel *= 0.6
            p.add(shaker(rng, vel), _humanise(rng, beat, 0.005), pan=0.3, gain=0.16,
                  send=0.15, at_sample=True)
        if bar != BARS - 1:
            p.add(soft_kick(1.0), s_of(b0), gain=0.5, send=0.04, at_sample=True)
        if sec != "A":
            p.add(soft_kick(0.7), s_of(b0 + 2.5), gain=0.5, send=0.04, at_sample=True)
            for beat in (1, 3):
                p.add(wood_tick(rng, rng.uniform(0.8, 1.0)), _humanise(rng, b0 + beat, 0.004),
                      pan=-0.3, gain=0.18, send=0.25, at_sample=True)
    return p.pack()


def part_crickets():
    rng = rng_for("game_bgm.crickets")
    p = Part()
    for f, pan, period in ((4350.0, -0.7, 0.93), (4780.0, 0.75, 1.21)):
        t = rng.uniform(0, period)
        while t < LOOP_SECONDS:
            p.add(cricket_chirp(f, rng), n_of(t, SR), pan=pan, gain=0.08 * rng.uniform(0.6, 1.0),
                  send=0.6, at_sample=True)
            t += period * rng.uniform(0.85, 1.15)
    return p.pack()


PARTS = {
    "lead": part_lead,
    "musicbox": part_musicbox,
    "pad-": lambda: part_pad(-1),
    "pad+": lambda: part_pad(1),
    "bass": part_bass,
    "harp": part_harp,
    "drums": part_drums,
    "crickets": part_crickets,
}


def render_part(name):
    return PARTS[name]()


REVERB_PREROLL = n_of(6.0, SR)


def render_reverb(send, spread):
    """The hall for one channel, run on the looped send so that its tail wraps."""
    return array.array("d", loop_process(list(send), lambda x: reverb(
        x, SR, room=0.78, damp=0.45, spread=spread, predelay=0.02), REVERB_PREROLL))


def master(parts, wet_l, wet_r, wet_gain=0.55, rms_db=-18.0, peak_db=-4.0):
    """Sums the parts and the reverb, tames the top end, sets the average level and
    keeps the downbeat peaks under peak_db with a gentle limiter."""
    L = [0.0] * N
    R = [0.0] * N
    for pk in parts.values():
        for i, v in enumerate(pk["L"]):
            L[i] += v
        for i, v in enumerate(pk["R"]):
            R[i] += v
    for i in range(N):
        L[i] += wet_l[i] * wet_gain
        R[i] += wet_r[i] * wet_gain
    tone = lambda x: highpass(lowpass(x, 9000, SR), 35, SR)  # noqa: E731
    L = loop_process(L, tone, n_of(0.5, SR))
    R = loop_process(R, tone, n_of(0.5, SR))
    cur = math.sqrt((sum(v * v for v in L) + sum(v * v for v in R)) / (2 * N))
    g = db_to_gain(rms_db) / cur
    L, R = limit_loop([[v * g for v in L], [v * g for v in R]], db_to_gain(peak_db), SR)
    return L, R


def render(pool=None, rms_db=-18.0):
    """Whole track as (sample rate, [left, right]); pool: an optional multiprocessing
    pool to render the parts in parallel."""
    if pool is None:
        parts = {k: render_part(k) for k in PARTS}
    else:
        jobs = {k: pool.apply_async(render_part, (k,)) for k in PARTS}
        parts = {k: j.get() for k, j in jobs.items()}
    send = [0.0] * N
    for pk in parts.values():
        for i, v in enumerate(pk["send"]):
            send[i] += v
    send = array.array("d", send)
    if pool is None:
        wl, wr = render_reverb(send, 0), render_reverb(send, 23)
    else:
        jl = pool.apply_async(render_reverb, (send, 0))
        jr = pool.apply_async(render_reverb, (send, 23))
        wl, wr = jl.get(), jr.get()
    L, R = master(parts, wl, wr, rms_db=rms_db)
    return SR, [L, R]


def game_bgm(name, pool=None):
    return render(pool)
