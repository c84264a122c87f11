#!/usr/bin/env python3
"""Figures of one window walk from its trace and its --frame-times file, on one line.

Frames count from the first picture of the play page on. A view change is a tap on an
arrow, a close-up or the back button that moves the play screen to another frame; it is
timed from the tap to the end of the present of the first picture after the move.
    walk_figures.py TRACE FRAME_TIMES
"""
import json
import sys

FRAME_MS = 1000 / 60


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return 0.0
    return ordered[min(len(ordered) - 1, int(p / 100 * len(ordered)))]


def median(values):
    ordered = sorted(values)
    if not ordered:
        return 0.0
    n = len(ordered)
    return ordered[n // 2] if n % 2 else (ordered[n // 2 - 1] + ordered[n // 2]) / 2


def main(trace_path, frames_path):
    events = [json.loads(line) for line in open(trace_path) if line.strip()]
    frames = []
    for line in open(frames_path):
        if line.startswith("#") or not line.strip():
            continue
        at, draw, present, pixels = line.split()
        frames.append((float(at), float(draw), float(present), int(pixels)))

    play_from = next(
        (e["t"] for e in events if e["ev"] == "frame" and e.get("label") == "gamepage"), None)
    if play_from is None:
        sys.exit(f"{trace_path}: the walk never reached the play page")
    walk = [f for f in frames if f[0] >= play_from]
    totals = [f[1] + f[2] for f in walk]

    # Each tap on a view changer, and the play screen's next frame change from it.
    changes = []
    last_tap = None
    for e in events:
        if e["ev"] == "input" and e.get("op") == "tap":
            target = e.get("target", "")
            if target == "downbtn" or target.startswith("pg") or target.startswith("zoom"):
                last_tap = e["t"]
        elif e["ev"] == "frame" and e.get("clip") == "play" and last_tap is not None:
            if e["t"] - last_tap <= 100:
                changes.append((last_tap, e["t"]))
            last_tap = None
    to_picture = []
    for tap, moved in changes:
        shown = next((f[0] for f in frames if f[0] >= moved), None)
        if shown is not None:
            to_picture.append(shown - tap)

    draw_ms = sum(f[1] for f in walk)
    present_ms = sum(f[2] for f in walk)
    share = 100 * present_ms / (draw_ms + present_ms) if walk else 0
    print(f"frames={len(walk)} median_ms={median(totals):.2f} p99_ms={percentile(totals, 99):.2f} "
          f"worst_ms={max(totals, default=0):.2f} present_share_pct={share:.1f} "
          f"view_changes={len(to_picture)} view_change_median_ms={median(to_picture):.2f} "
          f"view_change_worst_ms={max(to_picture, default=0):.2f} "
          f"view_change_worst_frames={max(to_picture, default=0) / FRAME_MS:.2f}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
