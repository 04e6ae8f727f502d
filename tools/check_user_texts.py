#!/usr/bin/env python3
"""Finds texts a user sees that bypass the translation system: a string literal handed
to one of Qt's user-facing calls (setText, setToolTip, addAction, QMessageBox, ...) or
to a widget's constructor without tr()/translate(), and a literal handed to a wrapper of
translate() that lupdate cannot see (its texts would never reach the .ts files).
Prints each as file:line and exits with 1 when there is any.

Usage: check_user_texts.py FOLDER [FOLDER...]
"""
import pathlib
import re
import sys

# Calls whose text arguments a user reads (or hears, from a screen reader).
USER_CALLS = {
    "setText", "setToolTip", "setWindowTitle", "setAccessibleName", "setAccessibleDescription",
    "setPlaceholderText", "setStatusTip", "setWhatsThis", "setTitle", "setLabelText",
    "setInformativeText", "setDetailedText", "setWindowIconText", "setNameFilter",
    "setNameFilters", "setHorizontalHeaderLabels", "setVerticalHeaderLabels", "setHeaderLabels",
    "setSpecialValueText", "setPrefix", "setSuffix", "setFormat", "setTabText", "setItemText",
    "addAction", "addMenu", "addSection", "addTab", "addRow", "addItem", "insertItem",
    "addButton", "showMessage", "showBalloon", "notify", "question", "information", "warning",
    "critical", "about", "getText", "getItem", "getInt", "getOpenFileName", "getSaveFileName",
    "getExistingDirectory",
    # Qt's widgets and actions, built with their text.
    "QAction", "QMenu", "QLabel", "QPushButton", "QToolButton", "QCheckBox", "QRadioButton",
    "QGroupBox", "QMessageBox", "QInputDialog", "QFileDialog",
}

# The player's own helpers that hand a text on to one of those calls. A lower-case word
# among their arguments ("nameField") is an object name, not a text.
OWN_CALLS = {
    "Describe", "FilterBox", "SizingLabel", "FrameLabel", "command", "button", "say", "tell",
    "warn", "info", "askStation", "askText", "askYesNo", "chooseFile", "stopChecking", "addSave", "transportButton",
}

# Calls that translate, and wrappers that only make a literal a string.
TRANSLATING = {"tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TR_N_NOOP",
               "QT_TRANSLATE_N_NOOP", "qtTrId"}
TRANSPARENT = {"", "QStringLiteral", "QLatin1String", "QLatin1StringView", "QString",
               "fromUtf8", "fromLatin1", "QStringList"}

# Deliberate exceptions: (file name, the literal's text). Each is no word of a language.
EXCEPTIONS = {
    # The program's name, the same in every language: the balloons' and notifications'
    # heading.
    ("title_balloons.cpp", "Quillon"),
    # The program's name before its version: the window's caption and the About box.
    ("main_window.cpp", "Quillon "),
    # What an address field expects to begin with, shown as its placeholder.
    ("station_dialog.cpp", "http://"),
}

CALL = re.compile(r"\b(" + "|".join(sorted(USER_CALLS | OWN_CALLS)) + r")\s*(?:[A-Za-z_]\w*\s*)?[({]")
# Wrappers of translate() named like it, which lupdate does not read.
WRAPPER = re.compile(r'(?<![\w:.>])(Tr|TR|_tr|trText)\s*\(\s*(?:u8|u)?"')
OBJECT_NAME = re.compile(r"[a-z][A-Za-z0-9]*")
# What is not a word of a language inside a literal: placeholders, file patterns,
# escapes.
NOT_WORDS = re.compile(r"%\d+|%n|\*\.\w+|\*|\\.")


def blank_comments(text):
    """The text with comments as spaces (lines kept) and strings untouched."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif text[i] in "\"'":
            j = string_end(text, i)
            out.append(text[i:j])
            i = j
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def string_end(text, i):
    """Where the string or character literal that starts at i ends."""
    quote, j = text[i], i + 1
    while j < len(text) and text[j] != quote and text[j] != "\n":
        j += 2 if text[j] == "\\" else 1
    return j + 1


def bare_literals(text, start):
    """The literals in the call whose bracket opens at start that reach the call itself:
    neither translated nor handed to another function on the way. Each with its offset."""
    stack, i, found = [], start, []
    while i < len(text):
        c = text[i]
        if c == '"' or (c == "'" and not text[i - 1].isalnum()):
            end = string_end(text, i)
            callers = [name for name in reversed(stack) if name not in TRANSPARENT]
            if c == '"' and callers and callers[0] is None:
                found.append((i, text[i + 1:end - 1]))
            i = end
            continue
        if c in "([{":
            name = re.search(r"([A-Za-z_]\w*)\s*$", text[max(0, i - 60):i])
            stack.append(None if not stack else (name.group(1) if name else ""))
        elif c in ")]}":
            stack.pop()
            if not stack:
                break
        i += 1
    return found


def problems_in(path):
    text = blank_comments(path.read_text(encoding="utf-8"))
    found = set()
    for call in CALL.finditer(text):
        own = call.group(1) in OWN_CALLS
        for offset, literal in bare_literals(text, call.end() - 1):
            if not re.search(r"[A-Za-z]", NOT_WORDS.sub("", literal)):
                continue
            if (own and OBJECT_NAME.fullmatch(literal)) or (path.name, literal) in EXCEPTIONS:
                continue
            found.add((text.count("\n", 0, offset) + 1,
                       f'{call.group(1)}() is given "{literal[:50]}" without tr()'))
    for wrapper in WRAPPER.finditer(text):
        found.add((text.count("\n", 0, wrapper.start()) + 1,
                   f'{wrapper.group(1)}("...") hides its text from lupdate: use tr() or QT_TRANSLATE_NOOP'))
    return found


def main():
    problems = []
    for folder in map(pathlib.Path, sys.argv[1:]):
        for path in sorted(p for p in folder.rglob("*") if p.suffix in (".cpp", ".h")):
            problems += [f"{path}:{line}: {what}" for line, what in sorted(problems_in(path))]
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} texts bypass the translation system: wrap each in tr() (or "
              "QT_TR_NOOP in a table) and translate it, or list it in EXCEPTIONS with why")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
