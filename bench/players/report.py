#!/usr/bin/env python3
"""Turns bench/run's results into the rows of its Markdown table.

    report.py RESULTS.tsv --runs N --stall-seconds S --usage-seconds S

RESULTS.tsv holds one line per run: kind (first or usage), case, player and the JSON
that bench/players/watch.py printed. Each figure is the median of the runs that
succeeded; a figure no run produced is "n/a" with the first run's error. Goals are
ratios to the reference players of the same run.
"""

import argparse
import json
import statistics
from collections import defaultdict

from first_byte_rows import first_byte_rows, no_head_start_rows

CASES = [
    ("mp3 head", "MP3, head start"), ("mp3 none", "MP3, no head start"),
    ("aac head", "AAC, head start"), ("aac none", "AAC, no head start"),
    ("ogg head", "Ogg Vorbis, head start"), ("ogg none", "Ogg Vorbis, no head start"),
    ("opus head", "Ogg Opus, head start"), ("opus none", "Ogg Opus, no head start"),
    ("hls head", "HLS (AAC segments)"),
    ("ogg chunked", "Ogg Vorbis, 8 KB writes joined mid-link"),
    ("opus chunked", "Ogg Opus, 8 KB writes joined mid-link"),
    ("ogg liquidsoap", "Ogg Vorbis, liquidsoap's harbor"),
    ("opus liquidsoap", "Ogg Opus, liquidsoap's harbor"),
]
FIRST_SOUND_GOAL = 1 / 3
STALL_MS = 100


class Figure:
    """The median of one measured value over the runs, or why there is none."""

    def __init__(self, runs, key, wanted):
        values = [r[key] for r in runs if r.get(key) is not None]
        errors = [r["error"] for r in runs if "error" in r]
        self.value = statistics.median(values) if values else None
        self.note = ""
        if values and len(values) < wanted:
            self.note = f" ({len(values)} of {wanted} runs)"
        self.reason = errors[0] if errors else "not measured"

    def text(self, unit, digits=0):
        if self.value is None:
            return f"n/a: {self.reason}"
        return f"{self.value:.{digits}f} {unit}{self.note}"


def load(path):
    results = defaultdict(list)
    with open(path) as f:
        for line in f:
            kind, case, player, data = line.rstrip("\n").split("\t", 3)
            results[(kind, case, player)].append(json.loads(data))
    return results


def row(what, ours, reference, ratio, goal, met):
    return f"| {what} | {ours} | {reference} | {ratio} | {goal} | {met} |"


def ratio_cells(ours, reference, goal):
    """ratio, goal and met cells for ours / reference against a goal (a maximum)."""
    if ours.value is None or reference is None or reference.value in (None, 0):
        return "n/a", f"≤ {goal:.2f}", "n/a"
    ratio = ours.value / reference.value
    return f"{ratio:.2f}", f"≤ {goal:.2f}", "met" if ratio <= goal else "missed"


def faster(figures):
    """The reference with the smaller value, among those measured."""
    measured = [(name, f) for name, f in figures if f.value is not None]
    return min(measured, key=lambda nf: nf[1].value) if measured else (None, None)


def first_sound_rows(results, runs):
    out = []
    for case, label in CASES:
        refs = [(p, Figure(results[("first", case, p)], "first_sound_ms", runs)) for p in ("ffplay", "mpv")]
        reference = "; ".join(f"{p} {f.text('ms')}" for p, f in refs)
        name, best = faster(refs)
        for player, how in (("quillplay", "quillplay, from launch"), ("Quillon", "Quillon's Play, from the click")):
            ours = Figure(results[("first", case, player)], "first_sound_ms", runs)
            ratio, goal, met = ratio_cells(ours, best, FIRST_SOUND_GOAL)
            if name:
                goal += f" × {name}"
            out.append(row(f"First sound, {label}: {how}", ours.text("ms"), reference, ratio, goal, met))
    return out


def stall_text(runs):
    measured = [r for r in runs if r.get("longest_silence_ms") is not None]
    if not measured:
        errors = [r["error"] for r in runs if "error" in r]
        return None, "n/a: " + (errors[0] if errors else "not measured")
    gap = measured[0]["longest_silence_ms"]
    stalled = gap > STALL_MS
    return stalled, f"{'stalled' if stalled else 'no stall'} (longest silence {gap} ms)"


def stall_rows(results, seconds):
    out = []
    for case, label in CASES:
        if not case.endswith(("none", "chunked", "liquidsoap")):
            continue
        stalled, ours = stall_text(results[("first", case, "quillplay")])
        reference = "; ".join(f"{p} {stall_text(results[('first', case, p)])[1]}" for p in ("ffplay", "mpv"))
        met = "n/a" if stalled is None else ("missed" if stalled else "met")
        out.append(row(f"Stall in the first {seconds:.0f} s, {label}: quillplay", ours, reference, "—",
                       f"no silence > {STALL_MS} ms", met))
    return out


USAGE_ROWS = [
    ("quillplay", "the library alone (quillplay)", 0.5, None),
    ("Quillon visible", "the whole player, oscilloscope visible", 1.0, 1.5),
    ("Quillon tray", "the whole player, hidden in the tray", 0.6, 1.5),
]


def usage_rows(results, runs, seconds):
    out = []
    refs = {p: results[("usage", "mp3", p)] for p in ("mpv", "ffplay")}
    for key, unit, digits, title, goal_index in (
            ("cpu_s_per_min", "s", 2, f"CPU seconds per minute of playback (MP3, {seconds:.0f} s measured)", 2),
            ("peak_rss_mb", "MiB", 1, "Peak memory (VmHWM) while playing MP3", 3)):
        mpv = Figure(refs["mpv"], key, runs)
        ffplay = Figure(refs["ffplay"], key, runs)
        reference = f"mpv {mpv.text(unit, digits)}; ffplay {ffplay.text(unit, digits)}"
        for entry in USAGE_ROWS:
            player, what, goal = entry[0], entry[1], entry[goal_index]
            ours = Figure(results[("usage", "mp3", player)], key, runs)
            if goal is None:
                ratio, goal_text, met = ratio_cells(ours, mpv, 0)[0], "—", "—"
            else:
                ratio, goal_text, met = ratio_cells(ours, mpv, goal)
                goal_text += " × mpv"
            out.append(row(f"{title}: {what}", ours.text(unit, digits), reference, ratio, goal_text, met))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("results")
    parser.add_argument("--runs", type=int, required=True)
    parser.add_argument("--stall-seconds", type=float, required=True)
    parser.add_argument("--usage-seconds", type=float, required=True)
    args = parser.parse_args()
    results = load(args.results)
    print(row("what", "ours", "reference", "ratio", "goal", "met"))
    print(row("---", "---", "---", "---", "---", "---"))
    for line in (first_sound_rows(results, args.runs) + first_byte_rows(results, row)
                 + no_head_start_rows(results, row) + stall_rows(results, args.stall_seconds)
                 + usage_rows(results, args.runs, args.usage_seconds)):
        print(line)


if __name__ == "__main__":
    main()
