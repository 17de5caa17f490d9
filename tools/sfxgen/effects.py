"""Recipes of the game's sound effects. Each recipe takes its clip name (the seed of its
noise) and returns one mono channel at SR; levels and edge fades are applied afterwards by
sfxgen.py. The style is soft and warm: the brightest content sits below about 7 kHz."""
import math

from dsp import (TAU, add, bandpass, brown, contour, crackle, env_decay, env_points,
                 highpass, loop_process, lowpass, midi_hz, mix_into, mix_wrapped, modal, mul,
                 n_of, phases, pink, resonate, reverb, rng_for, scale, svf, sweep, white,
                 with_reverb, zeros)

SR = 22050


def _n(t):
    return n_of(t, SR)


def place(dst, src, t, gain=1.0):
    return mix_into(dst, src, _n(t), gain)


def smooth_window(n, attack=0.25, power=1.0):
    """Rises over the first attack fraction, falls over the rest (raised-cosine halves)."""
    a = max(1, int(n * attack))
    out = [0.0] * n
    for i in range(n):
        if i < a:
            u = 0.5 - 0.5 * math.cos(math.pi * i / a)
        else:
            u = 0.5 + 0.5 * math.cos(math.pi * (i - a) / max(1, n - a))
        out[i] = u ** power
    return out


def tone(freq, env, partials=((1, 1.0),), phase0=0.0):
    """Partials over one phase track, shaped by env (its length sets the duration)."""
    n = len(env)
    ph = phases(freq, n, SR, phase0)
    out = [0.0] * n
    for ratio, amp in partials:
        for i in range(n):
            out[i] += amp * math.sin(ph[i] * ratio) * env[i]
    return out


def burst(rng, dur, t60, attack=0.0005, colour="white"):
    """A noise burst with an exponential decay."""
    n = _n(dur)
    src = white(n, rng) if colour == "white" else pink(n, rng)
    return mul(src, env_decay(n, SR, t60, attack))


def impulse(n, amp=1.0):
    x = zeros(n)
    if n:
        x[0] = amp
    return x


def strike(rng, dur, modes, click=0.002, noise_gain=0.3, spread=0.0, contact=0.0):
    """An impact ringing a bank of modes [(f, t60, gain)]: a hit of the given contact time
    (0: an ideal click; longer is softer, as a heavy padded body) plus a noise tick."""
    n = _n(dur)
    m = _n(contact)
    if m > 1:
        area = sum(math.sin(math.pi * (i + 0.5) / m) for i in range(m))
        ex = [math.sin(math.pi * (i + 0.5) / m) / area for i in range(m)] + zeros(n - m)
    else:
        ex = impulse(n)
    tick = burst(rng, click, click * 0.6)
    mix_into(ex, tick, 0, noise_gain)
    if spread:
        modes = [(f * (1.0 + rng.uniform(-spread, spread)), t, g) for f, t, g in modes]
    return resonate(ex, modes, SR, norm="impulse")


def ping(f, t60, amp=1.0, partials=((1.0, 1.0),), rng=None):
    """Free decaying sine partials (glassy or metallic tings)."""
    n = _n(min(2.5, t60 * 1.1))
    return scale(modal([(f * r, t60 / max(1.0, r ** 0.5), a) for r, a in partials], n, SR,
                       rng), amp)


# =========================================================================== nature

def _bird_note(f_points, dur, amp=1.0, harm=0.12, attack=0.2, fm=None):
    """One syllable: a whistle whose pitch follows f_points (fraction of dur, Hz)."""
    n = _n(dur)
    f = contour([(u * dur, v) for u, v in f_points], n, SR)
    if fm:
        rate, depth = fm
        f = [v + depth * math.sin(TAU * rate * i / SR) for i, v in enumerate(f)]
    env = smooth_window(n, attack, 1.3)
    return scale(tone(f, env, ((1, 1.0), (2, harm), (3, harm * 0.2))), amp)


def bird_song(name):
    """Two songbirds in a spring garden: a near one with chirps, a whistle, a trill and a
    warble, and a farther one answering with rising 'tee' notes."""
    rng = rng_for(name)
    near = zeros(_n(2.7))
    far = zeros(_n(2.7))

    def chirp(t, f0, f1, d=0.045, a=1.0):
        place(near, _bird_note([(0, f0), (0.7, f1), (1, f1 * 0.96)], d, a, attack=0.3), t)

    chirp(0.05, 2600, 4200)
    chirp(0.15, 2700, 4350, a=0.9)
    place(near, _bird_note([(0, 3900), (0.25, 4000), (1, 2550)], 0.19, 1.0, attack=0.15), 0.29)
    # trill: quick alternating notes, each with a small down-glide
    t = 0.54
    for k in range(10):
        f = 3350 if k % 2 == 0 else 3750
        a = 0.55 + 0.35 * math.sin(math.pi * k / 9)
        place(near, _bird_note([(0, f + 250), (1, f - 200)], 0.024, a, attack=0.2), t)
        t += 0.031 + rng.uniform(-0.002, 0.002)
    place(near, _bird_note([(0, 2900), (0.5, 3200), (1, 2800)], 0.26, 0.8, attack=0.3,
                           fm=(27.0, 380.0)), 0.91)
    place(near, _bird_note([(0, 4300), (0.3, 4200), (1, 2900)], 0.13, 0.9, attack=0.2), 1.22)

    for k, t in enumerate((1.46, 1.62, 1.78)):
        base = 2750 + 120 * k
        place(far, _bird_note([(0, base), (1, base + 380)], 0.095, 0.9, attack=0.35), t)
    place(far, _bird_note([(0, 3400), (0.2, 3500), (1, 2250)], 0.22, 1.0, attack=0.2), 1.95)

    chirp(2.24, 2600, 4100, a=0.8)
    chirp(2.33, 2650, 4250, a=0.7)

    far = lowpass(far, 4800, SR)
    dry = add(near, scale(far, 0.42))
    wet = reverb(add(scale(near, 0.5), far), SR, room=0.45, damp=0.6, predelay=0.012, tail=0.5)
    out = add(dry, scale(wet, 0.35))
    return lowpass(out, 7000, SR)


def rain_loop(name):
    """Gentle rain that loops seamlessly: a filtered noise bed breathing on loop-periodic
    swells, with patter and droplets placed around the loop circularly."""
    rng = rng_for(name)
    dur = 6.0
    n = _n(dur)
    pre = _n(0.5)

    bed = pink(n, rng)
    bed = loop_process(bed, lambda x: highpass(lowpass(x, 4500, SR, order=4), 420, SR), pre)
    low = brown(n, rng)
    low = loop_process(low, lambda x: lowpass(x, 450, SR), pre)
    swell = [1.0 + 0.12 * math.sin(TAU * i / n + 0.7) + 0.07 * math.sin(TAU * 3 * i / n + 2.1)
             for i in range(n)]
    out = [(b * 0.3 + l * 0.12) * s for b, l, s in zip(bed, low, swell)]

    # patter: fine clicks of drops on leaves, band limited
    pat = crackle(n, SR, rng, 380, width=0.0003)
    pat = loop_process(pat, lambda x: bandpass(lowpass(x, 6000, SR), 2600, 0.9, SR), pre)
    for i, v in enumerate(pat):
        out[i] += v * 0.5 * swell[i]

    # droplets: rising "plip" chirps (bubble resonance) all around the loop
    for _ in range(int(dur * 30)):
        f0 = math.exp(rng.uniform(math.log(1100), math.log(3400)))
        d = rng.uniform(0.012, 0.03)
        m = _n(d + 0.03)
        f = sweep(f0, f0 * rng.uniform(1.3, 1.9), m)
        env = env_decay(m, SR, d * 2.2, attack=0.001)
        a = 0.06 + 0.7 * rng.random() ** 3
        mix_wrapped(out, tone(f, env), rng.randrange(n), a)
    return out


# =========================================================================== steps

def _density_events(rng, n, density, rate):
    """Sample indices drawn as a Poisson process whose rate follows density (0..1)."""
    p = rate / SR
    r = rng.random
    return [i for i in range(n) if r() < density[i] * p]


def footstep_snow(name):
    """A quick trainer step on packed snow: a heel crunch and a toe crunch of squeaky
    grains, with a soft rubber thump under each."""
    rng = rng_for(name)
    n = _n(0.3)
    dens = env_points([(0, 0), (0.003, 1.0), (0.035, 0.55), (0.07, 0.04), (0.095, 0.04),
                       (0.105, 0.75), (0.14, 0.35), (0.21, 0.0)], n, SR, curve=1.5)
    grains = zeros(n)
    for i in _density_events(rng, n, dens, 1500):
        grains[i] += (0.35 + 0.65 * dens[i]) * rng.uniform(0.4, 1.0) * rng.choice((-1, 1))
    crunch = resonate(grains, [(1250, 0.012, 1.0), (1900, 0.009, 0.9), (2800, 0.007, 0.6),
                               (4100, 0.005, 0.35)], SR)
    hiss = bandpass(mul(white(n, rng), dens), 1700, 0.7, SR)
    thump = zeros(n)
    place(thump, lowpass(burst(rng, 0.09, 0.06, 0.003), 200, SR, order=4), 0.0, 1.0)
    place(thump, lowpass(burst(rng, 0.08, 0.05, 0.004), 240, SR, order=4), 0.1, 0.6)
    out = add(scale(crunch, 6.0), scale(hiss, 0.25), scale(thump, 2.2))
    return lowpass(out, 6500, SR)


def footstep_gravel(name):
    """A running trainer step on packed gravel: a firm thump and a shower of small stones
    knocking together."""
    rng = rng_for(name)
    n = _n(0.3)
    dens = env_points([(0, 0), (0.003, 1.0), (0.04, 0.6), (0.06, 0.3), (0.075, 0.7),
                       (0.12, 0.25), (0.22, 0.03), (0.28, 0)], n, SR)
    out = zeros(n)
    for i in _density_events(rng, n, dens, 650):
        f = rng.uniform(1400, 4600)
        p = ping(f, rng.uniform(0.008, 0.025), rng.uniform(0.15, 1.0),
                 ((1.0, 1.0), (1.58, 0.5), (2.31, 0.25)), rng)
        mix_into(out, p, i)
    crunch = bandpass(mul(white(n, rng), dens), 1100, 0.8, SR)
    thump = zeros(n)
    place(thump, lowpass(burst(rng, 0.1, 0.07, 0.002), 180, SR, order=4), 0.0, 1.0)
    place(thump, scale(tone(sweep(95, 55, _n(0.09)), env_decay(_n(0.09), SR, 0.07)), 0.25), 0.0)
    place(thump, lowpass(burst(rng, 0.08, 0.05, 0.003), 220, SR, order=4), 0.07, 0.5)
    out = add(scale(out, 0.5), scale(crunch, 0.5), scale(thump, 2.6))
    return lowpass(out, 6500, SR)


# =========================================================================== pops

def _mouth_pop(rng, f0, f1, glide, t60, lp, body):
    n = _n(glide + t60 * 1.2 + 0.02)
    f = sweep(f0, f1, _n(glide)) + [f1] * (n - _n(glide))
    env = env_decay(n, SR, t60, attack=0.002, hold=glide * 0.5)
    out = tone(f, env, ((1, 1.0), (2, 0.12), (3, 0.03)))
    click = bandpass(burst(rng, 0.004, 0.0025), 2200, 0.8, SR)
    mix_into(out, click, 0, 0.5)
    if body:
        mix_into(out, tone(sweep(140, 110, _n(0.06)), env_decay(_n(0.06), SR, 0.05)), 0, body)
    return lowpass(out, lp, SR)


def mouth_pop(name):
    """A bright cheek pop: a resonance that rises quickly as the lips open."""
    return _mouth_pop(rng_for(name), 420, 1150, 0.04, 0.06, 5000, 0.0)


def mouth_pop_darker(name):
    """A deeper, rounder cheek pop with a little body underneath."""
    return _mouth_pop(rng_for(name), 240, 640, 0.05, 0.08, 1800, 0.35)


def balloon_pop(name):
    """A balloon bursting: a short broadband crack, the rubber flapping, and a deep thump
    of the air released, in a small room."""
    rng = rng_for(name)
    n = _n(0.5)
    out = zeros(n)
    crack = burst(rng, 0.12, 0.07, attack=0.0003)
    crack = highpass(lowpass(crack, 4200, SR), 160, SR)
    mix_into(out, crack, 0, 1.0)
    for k in range(5):
        mix_into(out, highpass(burst(rng, 0.01, 0.004), 900, SR), _n(0.006 + 0.007 * k
                                                                    + rng.uniform(0, 0.003)),
                 0.35 * (1 - k / 6))
    thump = tone(sweep(120, 42, _n(0.12)) + [42] * _n(0.2), env_decay(_n(0.32), SR, 0.2, 0.001))
    mix_into(out, thump, 0, 0.9)
    mix_into(out, lowpass(burst(rng, 0.2, 0.12, 0.001), 220, SR, order=4), 0, 2.0)
    return with_reverb(out, SR, wet=0.22, tail=0.35, room=0.35, damp=0.6)


# =========================================================================== cats

_VOWELS = {  # formant frequencies (Hz) of a mid-sized cat, and how open the mouth is
    "m": (380, 1400, 3000, 0.45),
    "i": (720, 2300, 3600, 0.75),
    "e": (900, 2000, 3400, 0.9),
    "a": (1100, 1750, 3300, 1.0),
    "o": (760, 1250, 3000, 0.85),
    "u": (480, 950, 2800, 0.55),
}
_FORMANT_GAIN = (1.0, 0.7, 0.3)
_FORMANT_BW = (200.0, 250.0, 350.0)


def _meow(rng, dur, f0_points, vowels, amp_points, size=1.0, breath=0.06, vib=(5.5, 0.012),
          roll=None, tilt=0.7):
    """Source-filter meow: a harmonic voice whose pitch follows f0_points (seconds, Hz) is
    shaped by three formants gliding through the vowels [(seconds, vowel)]; size scales the
    vocal tract (a kitten's formants sit higher, a tom's lower); breath adds aspiration."""
    n = _n(dur)
    block = 32
    nb = n // block + 2
    # pitch with vibrato and a slow random jitter
    f0 = contour(f0_points, n, SR)
    jit_pts = [(k * 0.025, rng.uniform(-1, 1)) for k in range(int(dur / 0.025) + 2)]
    jit = contour(jit_pts, n, SR)
    vr, vd = vib
    f0 = [f * (1.0 + vd * math.sin(TAU * vr * i / SR) + 0.008 * jit[i]) for i, f in
          enumerate(f0)]
    amp = contour(amp_points, n, SR)
    if roll:
        rate, depth, until = roll
        for i in range(min(n, _n(until))):
            fade = 1.0 - i / _n(until)
            amp[i] *= 1.0 - depth * fade * (0.5 + 0.5 * math.cos(TAU * rate * i / SR))
    forms = [contour([(t, _VOWELS[v][j] * size) for t, v in vowels], n, SR) for j in range(3)]
    opening = contour([(t, _VOWELS[v][3]) for t, v in vowels], n, SR)
    amp = [a * o for a, o in zip(amp, opening)]

    ph = phases(f0, n, SR)
    out = [0.0] * n
    kmax = int(7000 / min(f for _, f in f0_points)) + 1
    for k in range(1, kmax + 1):
        # harmonic amplitude at control rate, then linear interpolation
        ctrl = []
        for b in range(nb):
            i = min(n - 1, b * block)
            fk = k * f0[i]
            if fk > 7000:
                ctrl.append(0.0)
                continue
            g = 0.01
            for j in range(3):
                d = (fk - forms[j][i]) / (_FORMANT_BW[j] * size * 0.5)
                g += _FORMANT_GAIN[j] / (1.0 + d * d)
            taper = 1.0 if fk < 4500 else max(0.0, 1.0 - (fk - 4500) / 2500)
            ctrl.append(g * k ** -tilt * taper * amp[i])
        if max(ctrl) < 1e-4:
            continue
        for i in range(n):
            b, u = divmod(i, block)
            a = ctrl[b] + (ctrl[b + 1] - ctrl[b]) * (u / block)
            if a:
                out[i] += a * math.sin(k * ph[i])
    # aspiration through the first two formants
    noise = mul(white(n, rng), amp)
    asp = add(svf(noise, forms[0], 4.0, SR), scale(svf(noise, forms[1], 5.0, SR), 0.7))
    edge = env_points([(0, 1.0), (0.08, 0.4), (dur * 0.7, 0.4), (dur, 1.0)], n, SR)
    out = [o + a * breath * e for o, a, e in zip(out, asp, edge)]
    return lowpass(out, 6500, SR)


def cat(name):
    """A grown cat's ordinary 'mi-aow': pitch up then down, the mouth opening from i to a
    and closing to o."""
    rng = rng_for(name)
    d = 0.66
    return _meow(rng, d, [(0, 500), (0.16, 690), (0.32, 720), (0.5, 640), (d, 470)],
                 [(0, "m"), (0.06, "i"), (0.24, "a"), (0.46, "a"), (d, "o")],
                 [(0, 0), (0.05, 0.4), (0.2, 1.0), (0.45, 0.85), (0.6, 0.3), (d, 0)])


def cat2(name):
    """A kitten's short high 'mew'."""
    rng = rng_for(name)
    d = 0.36
    return _meow(rng, d, [(0, 830), (0.08, 1080), (0.17, 1120), (0.28, 960), (d, 800)],
                 [(0, "i"), (0.1, "e"), (0.22, "e"), (d, "u")],
                 [(0, 0), (0.03, 0.7), (0.1, 1.0), (0.25, 0.7), (d, 0)],
                 size=1.3, breath=0.1, vib=(8.0, 0.01), tilt=0.95)


def cat3(name):
    """A big tom's long low 'mrrr-ow' with a rolled start."""
    rng = rng_for(name)
    d = 0.95
    return _meow(rng, d, [(0, 290), (0.22, 360), (0.45, 440), (0.62, 420), (d, 270)],
                 [(0, "m"), (0.2, "m"), (0.36, "a"), (0.62, "a"), (0.82, "o"), (d, "u")],
                 [(0, 0), (0.06, 0.5), (0.25, 0.7), (0.45, 1.0), (0.75, 0.6), (d, 0)],
                 size=0.82, breath=0.05, vib=(4.5, 0.015), roll=(24.0, 0.7, 0.3), tilt=0.6)


def cat4(name):
    """A chirpy 'mrip': short, rising to a peak near the end, then a quick drop."""
    rng = rng_for(name)
    d = 0.3
    return _meow(rng, d, [(0, 560), (0.1, 640), (0.2, 900), (0.25, 920), (d, 780)],
                 [(0, "m"), (0.07, "e"), (0.2, "i"), (d, "e")],
                 [(0, 0), (0.03, 0.6), (0.12, 0.8), (0.22, 1.0), (d, 0)],
                 size=1.1, breath=0.05, vib=(6.0, 0.006), tilt=0.8)


def cat5(name):
    """A plaintive long 'meeeow' with a wavering middle, closing late to 'ow'."""
    rng = rng_for(name)
    d = 1.1
    return _meow(rng, d, [(0, 470), (0.15, 590), (0.4, 650), (0.6, 600), (0.8, 620),
                          (d, 400)],
                 [(0, "m"), (0.05, "i"), (0.3, "e"), (0.6, "a"), (0.85, "o"), (d, "u")],
                 [(0, 0), (0.06, 0.6), (0.3, 0.9), (0.55, 1.0), (0.85, 0.55), (d, 0)],
                 size=0.95, breath=0.07, vib=(5.0, 0.02), tilt=0.7)


# =========================================================================== fireworks

def rocket_launch(name):
    """A small rocket shooting up: an ignition puff, a rising whistle over a hissing
    trail that climbs in pitch and fades as it flies away, a few sparks along the way."""
    rng = rng_for(name)
    dur = 1.5
    n = _n(dur)
    out = zeros(n)
    place(out, lowpass(burst(rng, 0.12, 0.08, 0.002), 600, SR, order=4), 0.0, 1.6)
    hiss_env = env_points([(0, 0), (0.05, 0.9), (0.3, 1.0), (0.8, 0.55), (1.4, 0.0)], n, SR)
    centre = sweep(700, 3200, n)
    hiss = lowpass(svf(mul(white(n, rng), hiss_env), centre, 1.6, SR), 5000, SR)
    mix_into(out, hiss, 0, 0.9)
    wn = _n(1.3)
    wf = [f * (1.0 + 0.01 * math.sin(TAU * 13 * i / SR)) for i, f in
          enumerate(sweep(900, 2700, wn))]
    wenv = env_points([(0, 0), (0.12, 0.5), (0.45, 0.8), (0.9, 0.45), (1.3, 0)], wn, SR)
    mix_into(out, tone(wf, wenv, ((1, 1.0), (2, 0.08))), _n(0.04), 0.35)
    spark = crackle(n, SR, rng, 45, width=0.0003)
    spark = bandpass(mul(spark, hiss_env), 3500, 1.2, SR)
    mix_into(out, spark, 0, 0.8)
    out = with_reverb(out, SR, wet=0.25, tail=0.5, room=0.55, damp=0.5, predelay=0.02)
    return lowpass(out, 7000, SR)


def rocket_sparkle(name):
    """A rocket that bursts softly high up and rains down glittering, crackling sparks."""
    rng = rng_for(name)
    dur = 1.9
    n = _n(dur)
    out = zeros(n)
    # short rise
    rn = _n(0.22)
    rise = svf(mul(white(rn, rng), env_points([(0, 0), (0.18, 1.0), (0.22, 0.2)], rn, SR)),
               sweep(1200, 3000, rn), 2.0, SR)
    mix_into(out, rise, 0, 0.5)
    # the burst: a muffled pop and a low thump
    t0 = 0.22
    place(out, lowpass(burst(rng, 0.5, 0.28, 0.001), 900, SR, order=4), t0, 0.9)
    place(out, tone(sweep(95, 48, _n(0.3)), env_decay(_n(0.3), SR, 0.25, 0.001)), t0, 0.3)
    # crackle: dense at first, thinning out
    cn = n - _n(t0)
    dens = env_points([(0, 0), (0.04, 1.0), (0.5, 0.45), (1.5, 0.0)], cn, SR, curve=2.0)
    cr = zeros(cn)
    for i in _density_events(rng, cn, dens, 260):
        cr[i] += rng.uniform(-1, 1)
    cr = bandpass(cr, 3800, 1.4, SR)
    place(out, cr, t0, 2.0)
    # glitter: short high pings
    for i in _density_events(rng, cn, dens, 42):
        f = rng.uniform(2400, 5600)
        p = ping(f, rng.uniform(0.04, 0.12), rng.uniform(0.08, 0.3),
                 ((1.0, 1.0), (2.0, 0.15)), rng)
        mix_into(out, p, _n(t0) + i)
    out = with_reverb(out, SR, wet=0.35, tail=0.6, room=0.7, damp=0.5, predelay=0.03)
    return lowpass(out, 7000, SR)


# =========================================================================== wood, stone, clubs

def door_wood_close(name):
    """A wooden entrance door swinging shut: a push of air, the heavy wooden thud of the
    panel in its frame, and the latch clicking home, in a small hall."""
    rng = rng_for(name)
    dur = 0.7
    n = _n(dur)
    out = zeros(n)
    an = _n(0.1)
    air = lowpass(mul(white(an, rng), env_points([(0, 0), (0.085, 1.0), (0.1, 0.3)], an, SR)),
                  380, SR, order=4)
    mix_into(out, air, 0, 0.9)
    t_hit = 0.09
    panel = strike(rng, 0.55, [(88, 0.4, 1.0), (131, 0.32, 0.9), (207, 0.25, 0.7),
                               (318, 0.16, 0.55), (505, 0.1, 0.35), (790, 0.06, 0.25),
                               (1240, 0.04, 0.12)], click=0.004, noise_gain=0.05,
                   contact=0.003)
    place(out, panel, t_hit, 1.0)
    knock = bandpass(burst(rng, 0.02, 0.012, 0.0005), 1400, 0.9, SR)
    place(out, knock, t_hit, 0.3)
    latch = strike(rng, 0.08, [(2650, 0.035, 1.0), (3900, 0.025, 0.7), (5100, 0.018, 0.4)],
                   click=0.001)
    place(out, latch, t_hit + 0.028, 0.2)
    out = with_reverb(out, SR, wet=0.18, tail=0.35, room=0.4, damp=0.55)
    return lowpass(out, 6500, SR)


def _swing(rng, dur, f0, f_mid, f1, peak_at):
    n = _n(dur)
    env = env_points([(0, 0), (peak_at, 1.0), (dur, 0.0)], n, SR, curve=2.0)
    centre = contour([(0, f0), (peak_at, f_mid), (dur, f1)], n, SR)
    return svf(mul(white(n, rng), env), centre, 2.2, SR)


def golf_iron(name):
    """An iron swung through rough grass, hitting the ball hard: a whoosh, a grassy swish
    at the bottom of the swing and a bright, firm click of steel on the ball."""
    rng = rng_for(name)
    out = zeros(_n(0.5))
    mix_into(out, _swing(rng, 0.11, 500, 1700, 900, 0.08), 0, 0.8)
    t_hit = 0.1
    grass = highpass(mul(white(_n(0.07), rng), env_points([(0, 0), (0.01, 1), (0.07, 0)],
                                                          _n(0.07), SR)), 2500, SR)
    place(out, lowpass(grass, 6000, SR), t_hit - 0.012, 0.3)
    click = strike(rng, 0.25, [(2480, 0.06, 1.0), (3720, 0.045, 0.8), (5150, 0.03, 0.5),
                               (1180, 0.03, 0.6)], click=0.0015, noise_gain=0.8)
    place(out, click, t_hit, 0.5)
    place(out, bandpass(burst(rng, 0.015, 0.008), 2000, 0.7, SR), t_hit, 0.6)
    out = with_reverb(out, SR, wet=0.12, tail=0.25, room=0.3, damp=0.6)
    return lowpass(out, 6500, SR)


def golf_wood(name):
    """A wooden driver swung at a ball on a tee: a deeper whoosh and a hollow 'tock', with
    the tiny tick of the peg."""
    rng = rng_for(name)
    out = zeros(_n(0.5))
    mix_into(out, _swing(rng, 0.13, 380, 1350, 700, 0.1), 0, 0.8)
    t_hit = 0.12
    tock = strike(rng, 0.25, [(720, 0.05, 1.0), (1480, 0.06, 0.9), (2310, 0.045, 0.6),
                              (3350, 0.03, 0.3)], click=0.002, noise_gain=0.6)
    place(out, tock, t_hit, 0.5)
    peg = strike(rng, 0.05, [(4300, 0.012, 1.0)], click=0.0008)
    place(out, peg, t_hit + 0.004, 0.1)
    out = with_reverb(out, SR, wet=0.12, tail=0.25, room=0.3, damp=0.6)
    return lowpass(out, 6500, SR)


def brick_impact(name):
    """Two bricks knocked together: a hard stony clack, a smaller second contact and a
    sprinkle of grit."""
    rng = rng_for(name)
    out = zeros(_n(0.5))
    modes = [(640, 0.05, 0.7), (1150, 0.06, 1.0), (1730, 0.05, 0.9), (2460, 0.04, 0.7),
             (3280, 0.03, 0.5), (4200, 0.02, 0.3)]
    place(out, strike(rng, 0.3, modes, click=0.003, noise_gain=1.0, spread=0.02), 0.0, 1.0)
    place(out, strike(rng, 0.25, modes, click=0.002, noise_gain=1.0, spread=0.04), 0.065, 0.4)
    place(out, bandpass(burst(rng, 0.03, 0.018), 2200, 0.7, SR), 0.0, 0.8)
    grit = zeros(_n(0.16))
    dens = env_points([(0, 1.0), (0.16, 0.0)], len(grit), SR)
    for i in _density_events(rng, len(grit), dens, 500):
        grit[i] += rng.uniform(-1, 1)
    place(out, bandpass(grit, 3000, 1.0, SR), 0.01, 0.5)
    out = with_reverb(out, SR, wet=0.15, tail=0.3, room=0.35, damp=0.55)
    return lowpass(out, 6500, SR)


def explosion_tail(name):
    """The far end of a medium explosion: a soft boom and rumble, then debris pattering
    down and a fizzing high end that dies away."""
    rng = rng_for(name)
    dur = 2.2
    n = _n(dur)
    out = zeros(n)
    place(out, lowpass(burst(rng, 0.6, 0.4, 0.004), 1200, SR, order=4), 0.0, 1.6)
    rumble = lowpass(mul(brown(n, rng), env_decay(n, SR, 1.4, 0.01)), 160, SR, order=4)
    mix_into(out, rumble, 0, 1.6)
    dens = env_points([(0, 0.2), (0.1, 1.0), (0.6, 0.5), (1.9, 0.0)], n, SR, curve=2.0)
    for i in _density_events(rng, n, dens, 110):
        f = rng.uniform(1300, 4800)
        p = ping(f, rng.uniform(0.01, 0.035), rng.uniform(0.1, 0.6),
                 ((1.0, 1.0), (1.71, 0.5), (2.43, 0.3)), rng)
        mix_into(out, p, i)
    fizz = mul(white(n, rng), env_points([(0, 0), (0.05, 1.0), (0.5, 0.4), (1.8, 0.0)], n, SR,
                                         curve=2.0))
    mix_into(out, lowpass(highpass(fizz, 3000, SR), 7000, SR), 0, 0.12)
    out = with_reverb(out, SR, wet=0.3, tail=0.5, room=0.6, damp=0.5, predelay=0.02)
    return lowpass(out, 7000, SR)


# =========================================================================== light, crowd

def light_fluorescent_on(name):
    """A wall switch clicking on and a fluorescent tube starting: two starter flickers with
    little buzzes, a soft ping as it lights, then a low, warm mains hum."""
    rng = rng_for(name)
    dur = 1.35
    n = _n(dur)
    out = zeros(n)
    sw = [(2150, 0.016, 1.0), (3400, 0.012, 0.7), (5100, 0.008, 0.4), (420, 0.03, 0.5)]
    place(out, strike(rng, 0.08, sw, click=0.0008, noise_gain=0.8), 0.0, 1.0)
    place(out, strike(rng, 0.06, sw, click=0.0006, noise_gain=0.8, spread=0.05), 0.014, 0.4)

    def buzz(d, level):
        m = _n(d)
        env = env_points([(0, 0), (0.004, 1.0), (d - 0.01, 0.8), (d, 0)], m, SR)
        return scale(lowpass(tone(100.0, env, ((1, 1.0), (2, 0.6), (3, 0.35), (4, 0.2),
                                               (5, 0.12), (7, 0.05))), 1800, SR), level)
    for t in (0.2, 0.34):
        place(out, strike(rng, 0.04, [(3100, 0.01, 1.0), (4700, 0.008, 0.5)], click=0.0006),
              t, 0.15)
        place(out, buzz(0.045, 0.3), t + 0.003)
    place(out, ping(3300, 0.25, 0.05, ((1.0, 1.0), (1.5, 0.3))), 0.46)
    hn = n - _n(0.46)
    henv = env_points([(0, 0), (0.12, 1.0), (0.55, 0.9), (hn / SR, 0.0)], hn, SR)
    hum = tone(100.0, henv, ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08)))
    place(out, lowpass(hum, 1200, SR), 0.46, 0.22)
    out = with_reverb(out, SR, wet=0.12, tail=0.2, room=0.35, damp=0.6)
    return lowpass(out, 6500, SR)


def clapping_hall(name):
    """An audience applauding in a hall: about twenty people, each clapping at their own
    pace and hand resonance, joining in quickly and stopping one by one, with the long
    reverb of the hall."""
    rng = rng_for(name)
    dur = 2.4
    out = zeros(_n(dur))
    for _ in range(22):
        rate = rng.uniform(3.6, 5.2)
        fc = rng.uniform(850, 2300)
        q = rng.uniform(1.2, 2.4)
        body = rng.uniform(320, 520)
        gain = rng.uniform(0.35, 1.0)
        t = rng.uniform(0.0, 0.3)
        stop = rng.uniform(1.6, 2.15)
        while t < stop:
            d = rng.uniform(0.02, 0.04)
            b = burst(rng, d * 2.2, d, attack=0.0006)
            clap = add(bandpass(b, fc, q, SR), scale(bandpass(b, body, 2.0, SR), 0.4))
            ramp = min(1.0, (t + 0.05) / 0.35)
            place(out, clap, t, gain * ramp * rng.uniform(0.7, 1.0))
            t += (1.0 / rate) * rng.uniform(0.9, 1.1)
    out = lowpass(out, 6000, SR)
    wet = reverb(out, SR, room=0.86, damp=0.45, predelay=0.025, tail=1.1)
    return add(out, scale(wet, 0.6))


# =========================================================================== chimes

def _glock(f, amp=1.0, t60=1.6):
    """A small metal bar (glockenspiel / music box): fundamental plus bar overtones."""
    return ping(f, t60, amp, ((1.0, 1.0), (2.756, 0.22), (5.404, 0.06)))


def get_present(name):
    """A present opening: a quick rising glockenspiel arpeggio into a ringing chord, with a
    shimmer of little jingle bells."""
    rng = rng_for(name)
    out = zeros(_n(1.6))
    notes = [(0.0, 72), (0.075, 77), (0.15, 81), (0.225, 84)]  # C F A C, in the music's key
    for t, m in notes:
        place(out, _glock(midi_hz(m), 0.7, 1.0), t)
    for m, a in ((89, 0.5), (84, 0.45), (81, 0.35)):
        place(out, _glock(midi_hz(m), a, 1.4), 0.33)
    # jingle: small bell pings shaken in a short cluster
    for _ in range(34):
        t = 0.3 + rng.random() ** 1.6 * 0.7
        f = rng.uniform(3000, 5200)
        p = ping(f, rng.uniform(0.08, 0.18), rng.uniform(0.03, 0.1),
                 ((1.0, 1.0), (1.47, 0.5), (2.09, 0.25)), rng)
        place(out, p, t)
    out = with_reverb(out, SR, wet=0.25, tail=0.5, room=0.6, damp=0.5)
    return lowpass(out, 7000, SR)


def bell(name):
    """A warm hand bell rung once: a soft metallic strike and slightly inharmonic partials
    whose upper ones fade first, the lowest pair beating gently."""
    rng = rng_for(name)
    f = midi_hz(81)  # A5, a tone of most chords of the music
    parts = [(0.5, 1.8, 0.25), (1.0, 2.0, 1.0), (1.0022, 2.0, 0.3), (2.0, 1.2, 0.45),
             (2.42, 0.8, 0.25), (3.0, 0.6, 0.18), (4.17, 0.35, 0.1), (5.43, 0.22, 0.06)]
    n = _n(2.3)
    out = modal([(f * r, t60, a) for r, t60, a in parts], n, SR, rng)
    hit = bandpass(burst(rng, 0.01, 0.005), 3000, 1.0, SR)
    mix_into(out, hit, 0, 0.25)
    out = with_reverb(out, SR, wet=0.22, tail=0.4, room=0.6, damp=0.5)
    return lowpass(out, 6500, SR)
