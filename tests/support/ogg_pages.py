"""Ogg pages for the test stations: a file cut into its pages, and a chain link of a
steady tone encoded by ffmpeg."""

import os
import subprocess


class Page:
    def __init__(self, data):
        self.data = data
        self.granule = int.from_bytes(data[6:14], "little", signed=True)
        self.bos = bool(data[5] & 2)


def pages_of(data):
    at, out = 0, []
    while data.startswith(b"OggS", at):
        count = data[at + 26]
        end = at + 27 + count + sum(data[at + 27:at + 27 + count])
        out.append(Page(data[at:end]))
        at = end
    return out


def encode_tone_link(path, codec_args, number, seconds, frequency):
    """The pages of link number (from 0) of a chain: its own serial, "Title n+1"."""
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi",
                    "-i", f"sine=frequency={frequency}:sample_rate=48000:duration={seconds}",
                    "-af", "volume=0.5", "-ac", "2", *codec_args, "-fflags", "+bitexact",
                    "-serial_offset", str(1000 * (number + 1)), "-metadata", f"title=Title {number + 1}",
                    "-f", "ogg", path], check=True)
    with open(path, "rb") as f:
        return pages_of(f.read())


def link_path(folder, codec, number):
    return os.path.join(folder, f"link{number}.{codec}")
