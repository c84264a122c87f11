#!/usr/bin/env python3
"""The table of bench/report from its runs' outputs in one folder."""
import re
import sys


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def spread(values, unit):
    return f"{median(values):.4g} {unit} [{min(values):.4g} - {max(values):.4g}]"


def walk_figures(path):
    runs = {}
    for line in open(path):
        m = re.match(r"walk (\d+x\d+) run \d+: (.*)", line)
        if m:
            fields = dict(kv.split("=") for kv in m.group(2).split())
            runs.setdefault(m.group(1), []).append({k: float(v) for k, v in fields.items()})
    return runs


def still_figures(path):
    # "== full screen 1920 x 1080 (...)" then "still title: 0.1 [0 - 0.2] % of a core, ..."
    # (or "still title, no sound device: ...")
    rows, section = [], ""
    for line in open(path):
        if line.startswith("== "):
            section = line[3:].split(" (")[0].split(",")[0].strip()
        # The row's name carries what it leaves out, such as ", no sound device".
        m = re.match(r"((?:still title|idle play page, music on)[^:]*): (\S+) \[(\S+) - (\S+)\] "
                     r"% of a core, (\S+) \[(\S+) - (\S+)\] wake-ups", line)
        if m and section:
            rows.append((section, m.group(1), m.groups()[1:4], m.groups()[4:7]))
    return rows


def main(folder, load):
    rows = []

    def row(what, values, unit, target, lower_is_better=True):
        med = median(values)
        ratio = med / target if target else float("nan")
        rows.append(f"| {what} | {spread(values, unit)} | {target:g} {unit} | {ratio:.2f} |")

    walk = walk_figures(f"{folder}/walk")
    targets = {"1920x1080": (16.7, 2.0, 80), "3840x2160": (33.0, None, 120)}
    for size, runs in walk.items():
        worst_t, median_t, memory_t = targets.get(size, (16.7, None, 120))
        label = size.replace("x", " x ")
        silent = sum(1 for r in runs if r.get("sound_device", 1) == 0)
        if silent:
            label += ", no sound device" + (f" in {silent} of {len(runs)} runs"
                                            if silent < len(runs) else "")
        get = lambda k: [r[k] for r in runs]
        row(f"walk {label}: worst frame (draw + present)", get("worst_ms"), "ms", worst_t)
        if median_t:
            row(f"walk {label}: median frame", get("median_ms"), "ms", median_t)
        rows.append(f"| walk {label}: p99 frame | {spread(get('p99_ms'), 'ms')} | | |")
        # On the next frame: within one frame of the size's own frame target.
        row(f"walk {label}: change of view, tap to picture, worst", get("view_change_worst_ms"),
            "ms", worst_t)
        rows.append(f"| walk {label}: change of view, tap to picture, median | "
                    f"{spread(get('view_change_median_ms'), 'ms')} | | |")
        rows.append(f"| walk {label}: present's share of drawing | "
                    f"{spread(get('present_share_pct'), '%')} | | |")
        row(f"first picture at {label}", get("first_picture_ms"), "ms", 100)
        row(f"peak memory at {label}", get("peak_mb"), "MB", memory_t)
    for section, what, cpu, wakes in still_figures(f"{folder}/still"):
        rows.append(f"| {section}, {what}: CPU | {cpu[0]} % of a core [{cpu[1]} - {cpu[2]}] | 0 | |")
        rows.append(f"| {section}, {what}: wake-ups | {wakes[0]} a second [{wakes[1]} - {wakes[2]}] "
                    f"| 0 | |")
    store = open(f"{folder}/store").read()
    m = re.search(r"store write: p50 (\S+) us .*?, p99 (\S+) us, worst (\S+) us", store)
    j = re.search(r"json rewrite baseline: p50 (\S+) us; the store is (\S+) times faster", store)
    if m:
        p99 = float(m.group(2))
        rows.append(f"| store write p50 / p99 / worst | {m.group(1)} / {m.group(2)} / {m.group(3)} us "
                    f"| p99 1000 us | {p99 / 1000:.3f} |")
    if j:
        rows.append(f"| JSON file rewrite of the same run, p50 | {j.group(1)} us "
                    f"(store {j.group(2)} times faster) | 20 times | {float(j.group(2)) / 20:.2f} |")
    speeds = []
    for line in open(f"{folder}/headless"):
        f = dict(kv.split("=") for kv in line.split()[1:])
        speeds.append(float(f["game_ms"]) * 1000 / float(f["wall_us"]))
    rows.append(f"| headless walkthrough, game time over real time | {spread(speeds, 'x')} "
                f"| 1000 x | {median(speeds) / 1000:.2f} |")
    print(f"`bench/report`, load average at its start: {load}; three runs of each, median "
          "[lowest - highest]; ratio = median / target.")
    print()
    print("| figure | measured | target | ratio |")
    print("|---|---|---|---|")
    print("\n".join(rows))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
