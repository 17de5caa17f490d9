#!/usr/bin/env python3
"""Level report of every clip under assets/Sounds (run from the repository root):

    python3 tools/sfxgen/check_levels.py

For each clip: format, duration, peak and RMS level (dBFS), the first and last sample
(one-shots must start and end at silence) and, for loops, the jump from the last sample
back to the first, next to the clip's typical (median) and 99th-percentile step between
neighbouring samples: a seamless loop's jump is no bigger than its ordinary steps.
Exits non-zero when a clip is missing, clips, misses its level window or clicks.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import audio_io  # noqa: E402
import catalog  # noqa: E402

SOUNDS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Sounds"))


def db(v):
    return 20.0 * math.log10(v) if v > 0 else float("-inf")


def _steps(ch):
    d = sorted(abs(ch[i + 1] - ch[i]) for i in range(len(ch) - 1))
    return d[len(d) // 2], d[int(len(d) * 0.99)]


def analyse(path, loop):
    sr, chans = audio_io.read_clip(path)
    n = len(chans[0])
    pk = max(max(abs(v) for v in c) for c in chans)
    rms = math.sqrt(sum(sum(v * v for v in c) for c in chans) / (n * len(chans)))
    info = {"sr": sr, "channels": len(chans), "seconds": n / sr, "peak_db": db(pk),
            "rms_db": db(rms), "first": max(abs(c[0]) for c in chans),
            "last": max(abs(c[-1]) for c in chans)}
    if loop:
        info["jump"] = max(abs(c[0] - c[-1]) for c in chans)
        steps = [_steps(c) for c in chans]
        info["median_step"] = max(s[0] for s in steps)
        info["p99_step"] = max(s[1] for s in steps)
    return info


def main(argv=None):
    problems = []
    print("%-52s %-9s %6s %7s %7s  %s" % ("clip", "format", "sec", "peak", "rms", "edges / loop"))
    total = 0
    for clip in catalog.CLIPS:
        rel = catalog.path_of(clip)
        path = os.path.join(SOUNDS, rel)
        if not os.path.exists(path):
            problems.append("%s: missing" % rel)
            print("%-52s MISSING" % rel)
            continue
        total += os.path.getsize(path)
        a = analyse(path, clip.loop)
        fmt = "%s%d/%dk" % ("st" if a["channels"] == 2 else "m", 16, a["sr"] // 1000)
        if clip.loop:
            tail = "loop jump %.5f (median step %.5f, p99 %.5f)" % (
                a["jump"], a["median_step"], a["p99_step"])
            if a["jump"] > a["p99_step"]:
                problems.append("%s: loop jump larger than its ordinary steps" % rel)
        else:
            tail = "first %.5f last %.5f" % (a["first"], a["last"])
            if a["first"] > 1e-3 or a["last"] > 1e-3:
                problems.append("%s: does not start and end at silence" % rel)
        print("%-52s %-9s %6.2f %7.1f %7.1f  %s" % (rel, fmt, a["seconds"], a["peak_db"],
                                                    a["rms_db"], tail))
        if a["peak_db"] > -1.0:
            problems.append("%s: peak %.1f dBFS too close to full scale" % (rel, a["peak_db"]))
        if clip.group == "SE" and abs(a["peak_db"] - catalog.SE_PEAK_DB) > 1.0:
            problems.append("%s: effect peak %.1f dBFS, wanted about %.0f" % (
                rel, a["peak_db"], catalog.SE_PEAK_DB))
        if clip.group == "BGM" and abs(a["rms_db"] - catalog.BGM_RMS_DB) > 1.5:
            problems.append("%s: music RMS %.1f dBFS, wanted about %.0f" % (
                rel, a["rms_db"], catalog.BGM_RMS_DB))
    print("total size of the clips: %.0f KiB" % (total / 1024.0))
    for p in problems:
        print("PROBLEM:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
