#!/usr/bin/env python3
"""The folders' include rules, read from ARCHITECTURE.md's section "Folders and what
they may include".

Each row of that section's tables names a folder (or several) in its first cell and,
in its last cell, what the folder's files may include: every `path` in backquotes is
a folder (all of it) or a single file; words outside backquotes are for readers
(Qt's modules, "only of playback"). A file belongs to the row whose folder is the
longest start of its path, and may always include files of that same folder. Only
the quoted includes of the repository's own files are judged; system and Qt headers
and generated ones (*.moc) are left to the compiler.

  include_layers.py check --root DIR [--stamp FILE] FILES...
      Fails, naming each file and line, on an include the table does not allow, on a
      file of a folder that no row names, or on a path the table names that is not in
      the tree; on success touches the stamp.
  include_layers.py arrows [--root DIR] [--table FILE]
      Counts the includes from each folder (as the table's rows name them) into each
      other one, as a Markdown table; --table reads the rows from another copy of
      ARCHITECTURE.md (to count an older tree by today's folders).
"""

import argparse
import collections
import os
import re
import subprocess
import sys

SECTION = "## Folders and what they may include"
TABLE_FILE = "ARCHITECTURE.md"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
QUOTED = re.compile(r"`([^`]+)`")
SOURCE_ENDINGS = (".h", ".hpp", ".c", ".cc", ".cpp")


class Row:
    def __init__(self, folders, allowed, line):
        self.folders = folders
        self.allowed = allowed
        self.line = line


def clean(path):
    return path.strip().rstrip("/")


def read_rows(root, path=None):
    """The rows of the section's tables, each with its folders and what they may include."""
    path = path or os.path.join(root, TABLE_FILE)
    rows = []
    inside = False
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            if line.startswith("## "):
                inside = line.strip() == SECTION
                continue
            if not inside or not line.startswith("|"):
                continue
            cells = line.strip().strip("|").split("|")
            folders = [clean(p) for p in QUOTED.findall(cells[0])]
            if not folders:
                continue  # a header or the line under it
            allowed = [clean(p) for p in QUOTED.findall(cells[-1])]
            rows.append(Row(folders, allowed, number))
    if not rows:
        sys.exit(f"{path}: no table rows under \"{SECTION}\"")
    return rows


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def row_of(rows, path):
    """The row whose folder is the longest start of path, and that folder."""
    best = None
    for row in rows:
        for folder in row.folders:
            if within(path, folder) and (best is None or len(folder) > len(best[1])):
                best = (row, folder)
    return best


def allows(row, folder, included):
    """Whether a file of folder (of row) may include the repository path included."""
    return within(included, folder) or any(within(included, allowed) for allowed in row.allowed)


def own_includes(root, file):
    """(line number, included repository path) of each quoted include of a repository file."""
    here = os.path.dirname(file)
    with open(os.path.join(root, file), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            for candidate in (name, os.path.normpath(os.path.join(here, name))):
                if os.path.isfile(os.path.join(root, candidate)):
                    yield number, candidate
                    break


def relative(root, file):
    return os.path.relpath(os.path.abspath(file), os.path.abspath(root))


def stale_paths(root, rows):
    """Faults for the paths the table names that are not in the tree (renamed, gone)."""
    faults = []
    for row in rows:
        for path in row.folders + row.allowed:
            if not os.path.exists(os.path.join(root, path)):
                faults.append(f"{TABLE_FILE}:{row.line}: error: names {path}, which is not in the tree")
    return faults


def check(args):
    rows = read_rows(args.root)
    faults = stale_paths(args.root, rows)
    for given in args.files:
        file = relative(args.root, given)
        found = row_of(rows, file)
        if found is None:
            faults.append(f"{file}:1: error: its folder is in no row of {TABLE_FILE}'s table \"{SECTION[3:]}\"")
            continue
        row, folder = found
        for number, included in own_includes(args.root, file):
            if allows(row, folder, included):
                continue
            may = ", ".join(row.allowed) or "nothing of ours"
            faults.append(f"{file}:{number}: error: includes \"{included}\", which {folder}/ may not include "
                          f"({TABLE_FILE}:{row.line} allows {may})")
    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1
    if args.stamp:
        os.makedirs(os.path.dirname(args.stamp), exist_ok=True)
        with open(args.stamp, "w", encoding="utf-8"):
            pass
    return 0


def source_files(root):
    """The repository's C and C++ files: those git knows, or every one under root."""
    listed = subprocess.run(["git", "ls-files"], cwd=root, capture_output=True, text=True)
    if listed.returncode == 0:
        names = listed.stdout.splitlines()
    else:
        names = [os.path.relpath(os.path.join(folder, name), root)
                 for folder, _, found in os.walk(root) for name in found]
    return sorted(f for f in names if f.endswith(SOURCE_ENDINGS))


def arrows(args):
    rows = read_rows(args.root, args.table)
    files = source_files(args.root)

    def folder_of(path):
        found = row_of(rows, path)
        return found[1] if found else os.path.dirname(path)

    counts = collections.Counter()
    forbidden = collections.Counter()
    for file in files:
        found = row_of(rows, file)
        for _, included in own_includes(args.root, file):
            source, target = folder_of(file), folder_of(included)
            if source == target:
                continue
            counts[(source, target)] += 1
            if found is None or not allows(found[0], found[1], included):
                forbidden[(source, target)] += 1
    print("| Folder | includes | times | of them forbidden |")
    print("|---|---|---|---|")
    for (source, target), count in sorted(counts.items()):
        print(f"| `{source}` | `{target}` | {count} | {forbidden[(source, target)] or ''} |")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    checking = commands.add_parser("check")
    checking.add_argument("--root", required=True)
    checking.add_argument("--stamp")
    checking.add_argument("files", nargs="*")
    counting = commands.add_parser("arrows")
    counting.add_argument("--root", default=".")
    counting.add_argument("--table")
    args = parser.parse_args()
    return check(args) if args.command == "check" else arrows(args)


if __name__ == "__main__":
    sys.exit(main())
