#!/usr/bin/env python3
"""Writes every sound of the game under assets/Sounds (run from the repository root):

    python3 tools/sfxgen/sfxgen.py                 # all effects and the music
    python3 tools/sfxgen/sfxgen.py --only cat cat2 # just these clips
    python3 tools/sfxgen/sfxgen.py --check         # then print the level report

Effects become assets/Sounds/SE/<name>.wav (mono, 22050 Hz, 16-bit PCM), music
assets/Sounds/BGM/<name>.ogg (stereo Ogg Vorbis via oggenc). The output is the same on
every run: all noise is seeded from the clip names. Parts render in parallel processes.
"""
import argparse
import array
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import audio_io  # noqa: E402
import catalog  # noqa: E402
import dsp  # noqa: E402
import effects  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOUNDS = os.path.join(ROOT, "assets", "Sounds")
MANIFEST = os.path.join(HERE, "generated-files.txt")
OGG_QUALITY = 3


def finish_effect(x, loop, sr=effects.SR):
    """Levels an effect: DC removed, tail trimmed, edges faded to silence (one-shots), or
    left continuous across the loop point (loops), then the peak set to SE_PEAK_DB."""
    if loop:
        x = dsp.loop_process(x, lambda s: dsp.highpass(s, 30, sr), dsp.n_of(1.0, sr))
    else:
        x = dsp.highpass(x, 30, sr)
        x = dsp.trim_tail(x, sr)
        x = dsp.fade_edges(x, fade_in=0.001, fade_out=0.03, sr=sr)
    return dsp.normalize_peak(x, catalog.SE_PEAK_DB)


def render_effect(name):
    clip = next(c for c in catalog.CLIPS if c.name == name)
    t = time.time()
    x = finish_effect(clip.recipe(name), clip.loop)
    return array.array("d", x), time.time() - t


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--only", nargs="+", metavar="NAME", help="clip names to make")
    ap.add_argument("--jobs", type=int, default=max(1, min(12, os.cpu_count() or 1)))
    ap.add_argument("--check", action="store_true", help="print the level report afterwards")
    args = ap.parse_args()

    known = {c.name for c in catalog.CLIPS}
    for name in args.only or []:
        if name not in known:
            ap.error("unknown clip %r" % name)
    clips = [c for c in catalog.CLIPS if not args.only or c.name in args.only]

    start = time.time()
    written = []
    with multiprocessing.Pool(args.jobs) as pool:
        jobs = {c.name: pool.apply_async(render_effect, (c.name,))
                for c in clips if c.group == "SE"}
        for c in clips:
            if c.group != "SE":
                t = time.time()
                sr, chans = c.recipe(c.name, pool)
                path = os.path.join(SOUNDS, catalog.path_of(c))
                audio_io.write_ogg(path, chans, sr, quality=OGG_QUALITY)
                written.append(catalog.path_of(c))
                print("%-52s %6.1f s to render" % (catalog.path_of(c), time.time() - t))
        for c in clips:
            if c.group == "SE":
                x, secs = jobs[c.name].get()
                audio_io.write_wav(os.path.join(SOUNDS, catalog.path_of(c)), [x], effects.SR)
                written.append(catalog.path_of(c))
                print("%-52s %6.1f s to render" % (catalog.path_of(c), secs))

    if not args.only:
        _update_manifest(written)
    print("%d clips in %.1f s" % (len(written), time.time() - start))
    if args.check:
        import check_levels
        return check_levels.main([])
    return 0


def _update_manifest(written):
    """Removes files an earlier run wrote that this run no longer makes."""
    old = set()
    if os.path.exists(MANIFEST):
        with open(MANIFEST) as f:
            old = {l.strip() for l in f if l.strip() and not l.startswith("#")}
    for rel in sorted(old - set(written)):
        p = os.path.join(SOUNDS, rel)
        if os.path.exists(p):
            os.remove(p)
            print("removed stale", rel)
    with open(MANIFEST, "w") as f:
        f.write("# Files under assets/Sounds written by tools/sfxgen/sfxgen.py "
                "(do not edit by hand).\n")
        for rel in sorted(written):
            f.write(rel + "\n")


if __name__ == "__main__":
    sys.exit(main())
