#!/usr/bin/env python3
"""Checks that the player's translations are whole: each .ts file in the translations
folder holds every text of the sources (lupdate, run on a copy, changes nothing) and
no entry is unfinished or left over, and each translation keeps its source's
placeholders (%1, %2), its one "&" (or none) and a "..." ending. Prints what to do and
exits with 1 otherwise.

Usage: check_translations.py LUPDATE INCLUDE_ROOT SOURCE_FOLDER TRANSLATIONS_FOLDER
(INCLUDE_ROOT: where the sources' includes start, so that lupdate finds each class's
namespace as the build's lupdate target does)
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def sources(folder):
    return sorted(str(p) for p in folder.rglob("*") if p.suffix in (".cpp", ".h"))


def unfinished(ts_file):
    found = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            kind = message.find("translation").get("type")
            if kind in ("unfinished", "vanished", "obsolete"):
                found.append(f"{kind}: {name}: {message.findtext('source')[:70]!r}")
    return found


def placeholders(text):
    return sorted(re.findall(r"%\d", text))


def mnemonics(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def unlike_source(ts_file):
    """The entries whose translation loses or adds a placeholder, a mnemonic or the
    "..." that says a command asks more."""
    found = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        for message in context.iter("message"):
            source, translation = message.findtext("source"), message.findtext("translation") or ""
            if not translation:
                continue
            kept = [(placeholders(source) == placeholders(translation), "its placeholders"),
                    (mnemonics(translation) == mnemonics(source) <= 1, "one \"&\" or none, as the source"),
                    (translation.endswith("...") == source.endswith("..."), "the \"...\" ending")]
            found += [f"{context.findtext('name')}: {translation[:60]!r} must keep {what}"
                      for ok, what in kept if not ok]
    return found


def main():
    lupdate, include_root = sys.argv[1], sys.argv[2]
    source_folder, ts_folder = pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
    problems = []
    ts_files = sorted(ts_folder.glob("*.ts"))
    if not ts_files:
        problems.append(f"no .ts files in {ts_folder}")
    with tempfile.TemporaryDirectory() as work:
        for ts in ts_files:
            copy = pathlib.Path(work) / ts.name
            shutil.copyfile(ts, copy)
            subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", "-I", include_root,
                            *sources(source_folder),
                            "-ts", str(copy)], check=True)
            if copy.read_bytes() != ts.read_bytes():
                problems.append(f"{ts.name} lacks texts of the sources or keeps gone ones: "
                                "run `cmake --build build --target quillon_shell_lupdate` and translate them")
            problems += [f"{ts.name}: {line}" for line in unfinished(copy)]
            problems += [f"{ts.name}: {line}" for line in unlike_source(ts)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
