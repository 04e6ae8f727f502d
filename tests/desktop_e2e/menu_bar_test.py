#!/usr/bin/python3
"""The menu bar of the built player as a screen reader reads it, under openbox.

    menu_bar_test.py SOURCE_DIR BINARY_DIR

Run it on a session bus of its own (dbus-run-session --). Reads the menu bar over
AT-SPI: its menus by their accessible names, and in them every command with the key a
screen reader says for it, greyed where it cannot act; presses Station > Play through
AT-SPI and hears the station's title in the Title label, while the same item now reads
Stop. A screenshot of the open Station menu lands in BINARY_DIR/desktop-e2e/.
"""

import sys

import pyatspi

from atspi_session import Fatal, main, named, text_of, wait_for

TITLE = "Menu-Bar-Song"
MENUS = ["Station", "Stations", "View", "Help"]
# A command of each menu, with its key and whether it can act with a station selected
# and nothing playing.
COMMANDS = {
    "Station": [("Play", "Ctrl+P", True), ("Pause", "Pause", False), ("Back 10 seconds", "Left", False),
                ("Live", "End", False), ("Record", "Ctrl+R", False), ("Volume up", "Ctrl+Up", True),
                ("Quit", "Ctrl+Q", True)],
    "Stations": [("Add station...", "Ins", True), ("Edit...", "F2", True), ("Remove", "Del", True),
                 ("Undo removal", "Ctrl+Z", False), ("Move down", "Alt+Down", False),
                 ("Find stations...", "Ctrl+F", True)],
    "View": [("Recent titles...", "Ctrl+H", True)],
    "Help": [("Keys", "F1", True), ("About", "", True)],
}


def items(menu):
    """The menu's items by name (its first level inside a menu node of its own)."""
    found = {}

    def walk(node):
        for child in node:
            if child is None:
                continue
            if child.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_MENU):
                found.setdefault(child.name, child)
            if child.getRole() != pyatspi.ROLE_MENU_ITEM:
                walk(child)

    walk(menu)
    return found


def key_of(item):
    """The shortcut a screen reader says for item: the last field of AT-SPI's binding."""
    action = item.queryAction()
    binding = action.getKeyBinding(0) if action.nActions else ""
    return binding.split(";")[-1] if binding else ""


def keys_match(said, key):
    # AT-SPI bridges spell keys their own way: "<Control>p" as well as "Ctrl+P".
    spelled = said.replace("<Control>", "Ctrl+").replace("<Alt>", "Alt+").replace("<Shift>", "Shift+")
    return spelled.lower() == key.lower()


def check(session):
    port = session.station()
    address = f"http://127.0.0.1:{port}/icy?metaint=8192&title={TITLE}"
    favorites = f"#EXTM3U\r\n#EXTINF:-1,Alpha\r\n{address}\r\n".encode()
    app = session.player(favorites, window_manager=True)
    bar = wait_for("the menu bar", lambda: pyatspi.findDescendant(
        app, lambda node: node is not None and node.getRole() == pyatspi.ROLE_MENU_BAR))
    menus = [child.name for child in bar if child is not None]
    if menus != MENUS:
        raise Fatal(f"the menu bar reads {menus}, not {MENUS}")
    for menu_name, commands in COMMANDS.items():
        menu = next(child for child in bar if child is not None and child.name == menu_name)
        listed = wait_for(f"the items of {menu_name}", lambda: items(menu))
        for name, key, enabled in commands:
            item = listed.get(name)
            if item is None:
                raise Fatal(f"{menu_name} has no item {name!r}: {sorted(listed)}")
            said = key_of(item)
            if key and not keys_match(said, key):
                raise Fatal(f"{menu_name} > {name} says the key {said!r}, not {key}")
            if item.getState().contains(pyatspi.STATE_ENABLED) != enabled:
                raise Fatal(f"{menu_name} > {name} is {'greyed' if enabled else 'enabled'}")

    session.focus_window("Quillon 0.1")
    session.keys("alt+t")
    wait_for("the Station menu open", lambda: items(bar[0])["Play"].getState().contains(pyatspi.STATE_SHOWING))
    session.screenshot("menu-bar-station.png")
    session.keys("Escape")

    play = items(bar[0])["Play"]
    action = play.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i).lower() in ("press", "click")))
    title = named(app, "Title")
    wait_for(f"'{TITLE}' in the Title label", lambda: text_of(title) == TITLE, 20)
    wait_for("the Play item reading Stop", lambda: "Stop" in items(bar[0]))
    print(f"over AT-SPI: menus {menus}, every command with its key; Station > Play played '{TITLE}'")


if __name__ == "__main__":
    sys.exit(main(check, sys.argv))
