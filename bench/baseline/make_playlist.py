#!/usr/bin/env python3
"""Writes a tagged M3U playlist of COUNT stations for the benchmarks.

Names, groups and addresses come from real station lists (the .m3u/.m3u8 files in
SEED_DIR, by default $QUILLON_CORPUS or /work/shared/corpus/playlists); without any,
from a short built-in list. Past the seeds' end the list starts over, each name
followed by its round number, so that every name is unique even after the player's
name filter: a station folder made from the playlist has exactly COUNT files.

Usage: make_playlist.py COUNT OUT [--seed-dir DIR]
"""

import argparse
import os
import re
import sys

# What the player strips from a name (catalogue/name_filter.cpp), the double quote that
# ends a title, and control characters, which no real list puts into a name.
UNWANTED = re.compile('[#%&*/:<>?\\\\{|}~\u0093"\x00-\x1f\x7f]')
MAX_NAME = 60

BUILT_IN = [
    ("Pop", "Radio Paradise Main Mix", "http://stream.radioparadise.com/mp3-192"),
    ("Jazz", "Jazz24", "https://live.wostreaming.net/direct/ppm-jazz24mp3-ibc1"),
    ("Electronic", "SomaFM Groove Salad", "http://ice1.somafm.com/groovesalad-128-mp3"),
    ("News", "BBC World Service", "http://stream.live.vc.bbcmedia.co.uk/bbc_world_service"),
    ("Classical", "Klassik Radio", "http://stream.klassikradio.de/live/mp3-192/stream.klassikradio.de"),
    ("Rock", "Radio Bob", "http://streams.radiobob.de/bob-national/mp3-192/streams.radiobob.de/"),
    ("Chill", "Chillhop Radio", "https://streams.fluxfm.de/Chillhop/mp3-128/streams.fluxfm.de/"),
    ("Talk", "Deutschlandfunk", "https://st01.sslstream.dlf.de/dlf/01/128/mp3/stream.mp3"),
]


def clean_name(text):
    name = " ".join(UNWANTED.sub("", text).split())
    return name[:MAX_NAME].strip()


def title_of(extinf):
    """The text after the first comma outside a quoted attribute value."""
    quoted = False
    for i, c in enumerate(extinf):
        if c == '"':
            quoted = not quoted
        elif c == "," and not quoted:
            return extinf[i + 1 :]
    return ""


def group_of(extinf):
    match = re.search(r'group-title="([^"]*)"', extinf)
    return clean_name(match.group(1)) if match else ""


def seeds_from(path):
    """(group, name, address) of every entry of a station list; nothing from HLS or PLS."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-8-sig", errors="replace")
    if "#EXT-X-" in text:
        return []
    entries = []
    pending = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("#EXTINF:"):
            pending = line
        elif line.startswith(("http://", "https://")) and pending is not None:
            name = clean_name(title_of(pending))
            if any(c.isalnum() for c in name):
                entries.append((group_of(pending), name, line))
            pending = None
    return entries


def load_seeds(seed_dir):
    seeds = []
    if seed_dir and os.path.isdir(seed_dir):
        for file in sorted(os.listdir(seed_dir)):
            if file.endswith((".m3u", ".m3u8")):
                seeds.extend(seeds_from(os.path.join(seed_dir, file)))
    return seeds or BUILT_IN


def stations(count, seeds):
    seen = set()
    for i in range(count):
        group, name, address = seeds[i % len(seeds)]
        round_number = i // len(seeds)
        base = name if round_number == 0 else f"{name} {round_number + 1}"
        unique = base
        extra = 1
        # Lists repeat stations; the folder needs one file per entry.
        while unique.casefold() in seen:
            extra += 1
            unique = f"{base} ({extra})"
        seen.add(unique.casefold())
        yield group or "Radio", unique, address


def main():
    parser = argparse.ArgumentParser(description="A tagged M3U playlist of COUNT stations.")
    parser.add_argument("count", type=int)
    parser.add_argument("out")
    parser.add_argument("--seed-dir", default=os.environ.get("QUILLON_CORPUS", "/work/shared/corpus/playlists"))
    args = parser.parse_args()
    if args.count < 1:
        sys.exit("make_playlist.py: COUNT must be at least 1")
    seeds = load_seeds(args.seed_dir)
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("#EXTM3U\n")
        for group, name, address in stations(args.count, seeds):
            out.write(f'#EXTINF:-1 group-title="{group}",{name}\n{address}\n')
    return 0


if __name__ == "__main__":
    sys.exit(main())
