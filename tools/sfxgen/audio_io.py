"""Reading and writing the game's clip files: 16-bit PCM WAV, and Ogg Vorbis through
oggenc/oggdec (Debian package vorbis-tools)."""
import array
import os
import subprocess
import sys
import tempfile
import wave

FULL_SCALE = 32767
LIMIT = FULL_SCALE - 1  # no stored sample reaches full scale


def _interleave(channels):
    n = max(len(c) for c in channels)
    chans = [list(c) + [0.0] * (n - len(c)) for c in channels]
    data = array.array("h", bytes(2 * n * len(chans)))
    nc = len(chans)
    for ci, c in enumerate(chans):
        for i, v in enumerate(c):
            s = int(round(v * FULL_SCALE))
            if s > LIMIT:
                s = LIMIT
            elif s < -LIMIT:
                s = -LIMIT
            data[i * nc + ci] = s
    if sys.byteorder != "little":
        data.byteswap()
    return data.tobytes()


def write_wav(path, channels, sr):
    """channels: list of float lists (one per channel), values in -1..1."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(_interleave(channels))


def read_wav(path):
    """Returns (sample_rate, [channel float lists]) of a 16-bit PCM WAV."""
    with wave.open(path, "rb") as w:
        nc, width, sr, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    if width != 2:
        raise ValueError("%s: %d-bit samples, expected 16" % (path, 8 * width))
    data = array.array("h")
    data.frombytes(raw)
    if sys.byteorder != "little":
        data.byteswap()
    return sr, [[data[i] / FULL_SCALE for i in range(c, len(data), nc)] for c in range(nc)]


def write_ogg(path, channels, sr, quality=3, serial=1):
    """Encodes with oggenc; the fixed serial number keeps the file identical run to run."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        write_wav(src, channels, sr)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial),
                        "-o", path, src], check=True)


def read_ogg(path):
    with tempfile.TemporaryDirectory() as tmp:
        dst = os.path.join(tmp, "out.wav")
        subprocess.run(["oggdec", "-Q", "-b", "16", "-o", dst, path], check=True)
        return read_wav(dst)


def read_clip(path):
    return read_ogg(path) if path.endswith(".ogg") else read_wav(path)
