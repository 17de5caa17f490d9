"""Signal building blocks for the game's sounds: oscillators, envelopes, noise, filters,
resonators, reverb and level tools.

Signals are plain Python lists of floats in the range -1..1 (one list per channel), so
everything here runs on the standard library alone. Every function that needs chance
takes a random.Random, so a clip renders the same samples on every run.
"""
import math
import random
import zlib

TAU = 2.0 * math.pi


def rng_for(name, salt=0):
    """A generator seeded from a clip name: same name, same noise, on every machine."""
    return random.Random(zlib.crc32(name.encode("utf-8")) * 1009 + salt)


def n_of(seconds, sr):
    return max(0, int(round(seconds * sr)))


def zeros(n):
    return [0.0] * n


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def gain_to_db(g):
    return 20.0 * math.log10(g) if g > 1e-12 else -240.0


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# --------------------------------------------------------------------------- buffers

def mix_into(dst, src, offset=0, gain=1.0):
    """Adds src into dst from sample offset (dst grows if src runs past its end)."""
    if offset < 0:
        src = src[-offset:]
        offset = 0
    end = offset + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    if gain == 1.0:
        for i, v in enumerate(src):
            dst[offset + i] += v
    else:
        for i, v in enumerate(src):
            dst[offset + i] += v * gain
    return dst


def mix_wrapped(dst, src, offset, gain=1.0):
    """Adds src into the circular buffer dst: what runs past the end continues at the start."""
    n = len(dst)
    pos = offset % n
    for v in src:
        dst[pos] += v * gain
        pos += 1
        if pos == n:
            pos = 0
    return dst


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(x, g):
    return [v * g for v in x]


def add(*sigs):
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        for i, v in enumerate(s):
            out[i] += v
    return out


def pad(x, n):
    return x + [0.0] * max(0, n - len(x))


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def rms(x):
    if not x:
        return 0.0
    return math.sqrt(sum(v * v for v in x) / len(x))


def normalize_peak(x, db):
    p = peak(x)
    return scale(x, db_to_gain(db) / p) if p > 0 else x


def soft_clip(x, drive=1.0):
    """Gentle tanh saturation, keeps level near unity for small signals."""
    if drive <= 0:
        return x
    k = math.tanh(drive)
    return [math.tanh(v * drive) / k for v in x]


# --------------------------------------------------------------------------- envelopes

def env_points(points, n, sr, curve=1.0):
    """Piecewise envelope through (time_s, value) points; curve > 1 bends segments
    towards exponential-like shapes (fast then slow) when falling."""
    out = [0.0] * n
    pts = sorted(points)
    if not pts:
        return out
    idx = 0
    for i in range(n):
        t = i / sr
        while idx + 1 < len(pts) and pts[idx + 1][0] <= t:
            idx += 1
        t0, v0 = pts[idx]
        if idx + 1 >= len(pts) or t < t0:
            out[i] = v0 if t >= t0 else pts[0][1]
            continue
        t1, v1 = pts[idx + 1]
        u = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
        if curve != 1.0:
            u = u ** curve if v1 < v0 else 1.0 - (1.0 - u) ** curve
        out[i] = v0 + (v1 - v0) * u
    return out


def env_decay(n, sr, t60, attack=0.002, hold=0.0):
    """Linear attack, optional hold, then exponential decay reaching -60 dB after t60 s."""
    out = [0.0] * n
    a = max(1, n_of(attack, sr))
    h = n_of(hold, sr)
    k = math.exp(-6.907755 / max(1e-4, t60 * sr))
    g = 1.0
    for i in range(n):
        if i < a:
            out[i] = i / a
        elif i < a + h:
            out[i] = 1.0
        else:
            out[i] = g
            g *= k
    return out


def env_adsr(n, sr, attack, decay, sustain, release, note_len):
    """ADSR where the release starts at note_len seconds."""
    out = [0.0] * n
    na, nd = max(1, n_of(attack, sr)), max(1, n_of(decay, sr))
    nr, nrel = max(1, n_of(release, sr)), n_of(note_len, sr)
    level = 0.0
    rel_start = None
    for i in range(n):
        if i < nrel:
            if i < na:
                level = i / na
            elif i < na + nd:
                level = 1.0 - (1.0 - sustain) * ((i - na) / nd)
            else:
                level = sustain
            out[i] = level
        else:
            if rel_start is None:
                rel_start = level
            j = i - nrel
            out[i] = rel_start * max(0.0, 1.0 - j / nr) ** 2
    return out


def fade_edges(x, fade_in=0.001, fade_out=0.01, sr=22050):
    """Ramps the first and last samples so the clip starts and ends at silence."""
    n = len(x)
    fi, fo = min(n, n_of(fade_in, sr)), min(n, n_of(fade_out, sr))
    x = list(x)
    for i in range(fi):
        x[i] *= i / fi
    for i in range(fo):
        u = i / fo
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * u)
    if n:
        x[0] = 0.0
        x[-1] = 0.0
    return x


def trim_tail(x, sr, floor_db=-54.0, keep=0.02):
    """Cuts the tail once the signal stays below floor_db (relative to its peak)."""
    p = peak(x)
    if p == 0:
        return x
    thr = p * db_to_gain(floor_db)
    last = len(x) - 1
    while last > 0 and abs(x[last]) < thr:
        last -= 1
    return x[:min(len(x), last + n_of(keep, sr))]


# --------------------------------------------------------------------------- oscillators

def _as_track(v, n):
    if isinstance(v, (int, float)):
        return None
    if len(v) < n:
        return list(v) + [v[-1]] * (n - len(v))
    return v


def phases(freq, n, sr, phase0=0.0):
    """Running phase (radians) for a constant or per-sample frequency."""
    track = _as_track(freq, n)
    out = [0.0] * n
    ph = phase0
    if track is None:
        step = TAU * freq / sr
        for i in range(n):
            out[i] = ph
            ph += step
    else:
        k = TAU / sr
        for i in range(n):
            out[i] = ph
            ph += k * track[i]
    return out


def sine(freq, n, sr, phase0=0.0):
    return [math.sin(p) for p in phases(freq, n, sr, phase0)]


def additive(freq, n, sr, partials, phase0=0.0):
    """Sum of harmonics [(ratio, amplitude)] over one phase track (ratios may be inharmonic)."""
    ph = phases(freq, n, sr, phase0)
    out = [0.0] * n
    for ratio, amp in partials:
        for i, p in enumerate(ph):
            out[i] += amp * math.sin(p * ratio)
    return out


def sweep(f0, f1, n, curve="exp"):
    """Per-sample frequency glide from f0 to f1."""
    if n <= 1:
        return [f0] * n
    if curve == "exp":
        r = f1 / f0
        return [f0 * r ** (i / (n - 1)) for i in range(n)]
    return [f0 + (f1 - f0) * i / (n - 1) for i in range(n)]


def contour(points, n, sr):
    """Smooth per-sample curve through (time_s, value) points (cosine interpolated)."""
    pts = sorted(points)
    out = [0.0] * n
    idx = 0
    for i in range(n):
        t = i / sr
        while idx + 1 < len(pts) and pts[idx + 1][0] <= t:
            idx += 1
        t0, v0 = pts[idx]
        if idx + 1 >= len(pts) or t <= t0:
            out[i] = v0
            continue
        t1, v1 = pts[idx + 1]
        u = (t - t0) / (t1 - t0)
        u = 0.5 - 0.5 * math.cos(math.pi * u)
        out[i] = v0 + (v1 - v0) * u
    return out


def modal(modes, n, sr, phase_rng=None):
    """Decaying sine modes [(freq, t60, amp)]: bells, bars, struck wood and stone."""
    out = [0.0] * n
    for f, t60, amp in modes:
        if f >= sr * 0.45:
            continue
        w = TAU * f / sr
        r = math.exp(-6.907755 / max(1e-4, t60 * sr))
        c = 2.0 * r * math.cos(w)
        r2 = r * r
        p0 = phase_rng.random() * TAU if phase_rng else 0.0
        # recursive oscillator: y[k] = c*y[k-1] - r2*y[k-2]
        y1 = amp * math.sin(p0)
        y2 = amp * math.sin(p0 - w) / r
        for i in range(n):
            y = c * y1 - r2 * y2
            out[i] += y1
            y2, y1 = y1, y
            if -1e-7 < y1 < 1e-7 and -1e-7 < y2 < 1e-7 and i > 64:
                break
    return out


# --------------------------------------------------------------------------- noise

def white(n, rng):
    r = rng.random
    return [r() * 2.0 - 1.0 for _ in range(n)]


def pink(n, rng):
    """Pink noise (Paul Kellett's economy filter), about unit peak."""
    r = rng.random
    b0 = b1 = b2 = 0.0
    out = [0.0] * n
    for i in range(n):
        w = r() * 2.0 - 1.0
        b0 = 0.99765 * b0 + w * 0.0990460
        b1 = 0.96300 * b1 + w * 0.2965164
        b2 = 0.57000 * b2 + w * 1.0526913
        out[i] = (b0 + b1 + b2 + w * 0.1848) * 0.25
    return out


def brown(n, rng):
    r = rng.random
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        y = 0.98 * y + (r() * 2.0 - 1.0) * 0.2
        out[i] = y
    return out


def crackle(n, sr, rng, rate, width=0.0004, decay=0.5):
    """Sparse random impulses (rate per second): grit, pebbles, fire crackles."""
    out = [0.0] * n
    p = rate / sr
    w = max(1, n_of(width, sr))
    r = rng.random
    for i in range(n):
        if r() < p:
            a = (r() * 2.0 - 1.0)
            a = math.copysign(abs(a) ** decay, a)
            for k in range(w):
                if i + k < n:
                    out[i + k] += a * (1.0 - k / w)
    return out


# --------------------------------------------------------------------------- filters

def onepole_lp(x, fc, sr):
    a = math.exp(-TAU * fc / sr)
    b = 1.0 - a
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b * v + a * y
        out[i] = y
    return out


def onepole_hp(x, fc, sr):
    lp = onepole_lp(x, fc, sr)
    return [v - l for v, l in zip(x, lp)]


def _biquad_coeffs(kind, fc, q, sr, gain_db=0.0):
    fc = min(fc, sr * 0.49)
    w = TAU * fc / sr
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    A = 10.0 ** (gain_db / 40.0)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "bp":  # 0 dB peak gain
        b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "peak":
        b0, b1, b2 = 1 + alpha * A, -2 * cw, 1 - alpha * A
        a0, a1, a2 = 1 + alpha / A, -2 * cw, 1 - alpha / A
    elif kind == "lowshelf":
        sa = 2 * math.sqrt(A) * alpha
        b0 = A * ((A + 1) - (A - 1) * cw + sa)
        b1 = 2 * A * ((A - 1) - (A + 1) * cw)
        b2 = A * ((A + 1) - (A - 1) * cw - sa)
        a0 = (A + 1) + (A - 1) * cw + sa
        a1 = -2 * ((A - 1) + (A + 1) * cw)
        a2 = (A + 1) + (A - 1) * cw - sa
    elif kind == "highshelf":
        sa = 2 * math.sqrt(A) * alpha
        b0 = A * ((A + 1) + (A - 1) * cw + sa)
        b1 = -2 * A * ((A - 1) + (A + 1) * cw)
        b2 = A * ((A + 1) + (A - 1) * cw - sa)
        a0 = (A + 1) - (A - 1) * cw + sa
        a1 = 2 * ((A - 1) - (A + 1) * cw)
        a2 = (A + 1) - (A - 1) * cw - sa
    else:
        raise ValueError(kind)
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, fc, q=0.7071, sr=22050, gain_db=0.0):
    """RBJ cookbook biquad: lp, hp, bp, peak, lowshelf, highshelf."""
    b0, b1, b2, a1, a2 = _biquad_coeffs(kind, fc, q, sr, gain_db)
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def lowpass(x, fc, sr, q=0.7071, order=2):
    for _ in range(max(1, order // 2)):
        x = biquad(x, "lp", fc, q, sr)
    return x


def highpass(x, fc, sr, q=0.7071, order=2):
    for _ in range(max(1, order // 2)):
        x = biquad(x, "hp", fc, q, sr)
    return x


def bandpass(x, fc, q, sr):
    return biquad(x, "bp", fc, q, sr)


def svf(x, fc, q, sr, mode="bp", block=16):
    """State-variable filter (topology-preserving form) whose cutoff may follow a
    per-sample track; modes lp, bp, hp. Stable for any cutoff below Nyquist."""
    n = len(x)
    track = _as_track(fc, n)
    out = [0.0] * n
    ic1 = ic2 = 0.0
    k = 1.0 / q
    g = a1 = a2 = a3 = 0.0
    for i in range(n):
        if track is None:
            if i == 0:
                g = math.tan(math.pi * min(fc, sr * 0.45) / sr)
                a1 = 1.0 / (1.0 + g * (g + k)); a2 = g * a1; a3 = g * a2
        elif i % block == 0:
            g = math.tan(math.pi * min(max(track[i], 10.0), sr * 0.45) / sr)
            a1 = 1.0 / (1.0 + g * (g + k)); a2 = g * a1; a3 = g * a2
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "bp":
            out[i] = v1 * k
        elif mode == "lp":
            out[i] = v2
        else:
            out[i] = v0 - k * v1 - v2
    return out


def resonate(x, modes, sr, norm="peak"):
    """Drives a bank of two-pole resonators [(freq, t60, gain)] with x: an excitation
    (a click, a noise burst) rings the modes of wood, brick, metal or a body. norm "peak"
    gives each mode unity gain at its frequency (for steady input such as noise);
    "impulse" makes a unit impulse ring each mode with an amplitude of its gain."""
    n = len(x)
    out = [0.0] * n
    for f, t60, gain in modes:
        if f >= sr * 0.45:
            continue
        w = TAU * f / sr
        r = math.exp(-6.907755 / max(1e-4, t60 * sr))
        a1 = -2.0 * r * math.cos(w)
        a2 = r * r
        b = gain * ((1.0 - a2) * 0.5 if norm == "peak" else 0.5)
        x1 = x2 = y1 = y2 = 0.0
        for i in range(n):
            v = x[i]
            y = b * (v - x2) - a1 * y1 - a2 * y2
            x2, x1 = x1, v
            y2, y1 = y1, y
            out[i] += y
    return out


# --------------------------------------------------------------------------- space

_COMBS = (1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617)
_ALLPASSES = (556, 441, 341, 225)


def _comb(x, delay, feedback, damp, out):
    n = len(x)
    y = [0.0] * (n + delay)
    d1, d2 = 1.0 - damp, damp
    f = 0.0
    for i in range(n):
        o = y[i]
        f = o * d1 + f * d2
        y[i + delay] = x[i] + f * feedback
        out[i] += o


def _allpass(x, delay, g=0.5):
    n = len(x)
    buf = [0.0] * (n + delay)
    out = [0.0] * n
    for i in range(n):
        b = buf[i]
        v = x[i]
        out[i] = b - v
        buf[i + delay] = v + b * g
    return out


def reverb(x, sr, room=0.6, damp=0.4, spread=0, predelay=0.0, tail=0.0):
    """Freeverb-style reverberator (eight damped combs into four allpasses). Returns the
    wet signal only, len(x) + tail seconds long. spread offsets the delay lengths, so the
    two channels of a stereo pair decorrelate."""
    scale_sr = sr / 44100.0
    feedback = room * 0.28 + 0.7
    dmp = damp * 0.4
    pre = n_of(predelay, sr)
    xin = [0.0] * pre + [v * 0.015 for v in x] + [0.0] * n_of(tail, sr)
    acc = [0.0] * len(xin)
    for c in _COMBS:
        _comb(xin, max(1, int((c + spread) * scale_sr)), feedback, dmp, acc)
    y = acc
    for a in _ALLPASSES:
        y = _allpass(y, max(1, int((a + spread) * scale_sr)))
    return [v * 3.0 for v in y[:len(x) + n_of(tail, sr)]]


def with_reverb(x, sr, wet=0.25, tail=1.0, **kw):
    """Dry signal plus reverb, extended by tail seconds."""
    w = reverb(x, sr, tail=tail, **kw)
    out = pad(list(x), len(w))
    for i, v in enumerate(w):
        out[i] += v * wet
    return out


def loop_process(x, fn, preroll):
    """Runs a causal processor over a looped signal so that its output loops too: the
    last preroll samples are fed first, so the filter state at the start equals the state
    at the end (any memory shorter than preroll wraps exactly)."""
    preroll = min(preroll, len(x))
    y = fn(x[len(x) - preroll:] + x)
    return y[preroll:preroll + len(x)]


def _sliding_min(x, w):
    """Minimum of x over the window [i - w, i + w] for each i (monotonic queue)."""
    from collections import deque
    n = len(x)
    out = [0.0] * n
    q = deque()
    for j in range(n + w):
        if j < n:
            v = x[j]
            while q and x[q[-1]] >= v:
                q.pop()
            q.append(j)
        i = j - w
        if i >= 0:
            while q[0] < i - w:
                q.popleft()
            out[i] = x[q[0]]
    return out


def limit_loop(channels, ceiling, sr, lookahead=0.003, release=0.12):
    """A gentle linked peak limiter for a looped stereo signal: gain dips smoothly (with
    lookahead) wherever a peak would pass ceiling and recovers over release seconds. The
    loop's ends are wrapped in while the gain is worked out, so it stays seamless."""
    n = len(channels[0])
    m = min(n, n_of(1.0, sr))
    req = [1.0] * n
    for c in channels:
        for i, v in enumerate(c):
            a = abs(v)
            if a > ceiling:
                g = ceiling / a
                if g < req[i]:
                    req[i] = g
    ext = req[n - m:] + req + req[:m]
    w = max(1, n_of(lookahead, sr))
    g = _sliding_min(ext, w)
    kr = 1.0 - math.exp(-1.0 / (release * sr))
    ka = 1.0 - math.exp(-1.0 / (lookahead * sr * 0.5))
    y = 1.0
    for i in range(len(g)):  # hold down, recover slowly
        y = g[i] if g[i] < y else y + (g[i] - y) * kr
        g[i] = y
    y = 1.0
    for i in range(len(g) - 1, -1, -1):  # let each dip begin smoothly, ahead of its peak
        if g[i] <= y:
            y = g[i]
        else:
            y += (g[i] - y) * ka
        g[i] = y
    g = g[m:m + n]
    return [[v * gi for v, gi in zip(c, g)] for c in channels]
