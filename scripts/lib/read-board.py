# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quindor project
"""Reads the running game's board back through AT-SPI, as a screen reader would.

Run by scripts/check-accessibility inside its private X server and session bus,
with the game already started. Plays two moves by keys (xdotool) and checks the
board's table, a cell's name and value, and the focused cell; then starts the
new puzzle and reads its cell 1 as given. Exit code 0 when
everything reads as it should, 1 with a message on the first difference.
"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("check-accessibility: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, find, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    fail("no " + what + " after %d seconds" % seconds)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Quindor":
            return app
    return None


def find_table(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.getRole() == pyatspi.ROLE_TABLE and node.name == "Доска":
        return node
    for i in range(node.childCount):
        found = find_table(node.getChildAtIndex(i), depth + 1)
        if found is not None:
            return found
    return None


def labels(node, depth=0):
    """The names of every label under the node: the status bar's panels among them."""
    if node is None or depth > 12:
        return []
    found = [node.name] if node.getRole() == pyatspi.ROLE_LABEL else []
    for i in range(node.childCount):
        found += labels(node.getChildAtIndex(i), depth + 1)
    return found


def showing(node, role, name, depth=0):
    """The first node of the role and name under the node that is on the screen."""
    if node is None or depth > 12:
        return None
    if node.getRole() == role and node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
        return node
    for i in range(node.childCount):
        found = showing(node.getChildAtIndex(i), role, name, depth + 1)
        if found is not None:
            return found
    return None


def click(node):
    """A mouse click in the middle of the node, where the screen shows it."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)
    time.sleep(0.3)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def keys_heard(wanted, *names, seconds=15):
    """Presses the keys; returns the names of what got the focus meanwhile,
    in order, once the last one is `wanted` or the time is up."""
    heard = []

    def listener(event):
        heard.append(event.source.name)
        if event.source.name == wanted:
            GLib.timeout_add(300, stop)  # anything still on its way after it

    def press():
        keys(*names)
        return False

    def stop():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(listener, "focus:")
    GLib.timeout_add(50, press)
    GLib.timeout_add(seconds * 1000, stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listener, "focus:")
    return heard


def expect(what, get, wanted, seconds=15):
    """Reads get() until it gives `wanted`: the game answers keys in its own time."""
    deadline = time.monotonic() + seconds
    got = get()
    while got != wanted and time.monotonic() < deadline:
        time.sleep(0.1)
        got = get()
    if got != wanted:
        fail("%s: %r, expected %r" % (what, got, wanted))
    print("  %s: %s" % (what, got))


def main():
    app = wait_for("application \"Quindor\" on the accessibility bus", application)
    board = wait_for("table \"Доска\"", lambda: find_table(app))
    table = board.queryTable()
    expect("rows", lambda: table.nRows, 8)
    expect("columns", lambda: table.nColumns, 8)
    expect("board", lambda: board.description, "Ход 0 из 64")

    # Qt gives the keyboard to a window only after a click on it; the status
    # bar's last panel does nothing. Then Tab past the size field and the
    # start button to the board.
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quindor$"],
                            check=True, capture_output=True, text=True).stdout.split()[-1]
    subprocess.run(["xdotool", "mousemove", "--window", window, "190", "295", "click", "1"], check=True)
    time.sleep(0.5)
    # A screen reader ends on the cell, not on the board around it.
    heard = keys_heard("строка 1, столбец 1", "Tab", "Tab")
    expect("focus on the way", lambda: heard[-1] if heard else None, "строка 1, столбец 1")
    keys("Return")  # the first move, on the top-left cell
    expect("board", lambda: board.description, "Ход 1 из 64")
    keys("Right", "Right", "Down", "Return")  # a knight's move to row 2, column 3
    expect("board", lambda: board.description, "Ход 2 из 64")

    cell = table.getAccessibleAt(1, 2)
    expect("cell name", lambda: cell.name, "строка 2, столбец 3")
    expect("cell value", lambda: cell.description, "конь, ход 2")
    expect("cell number", lambda: int(cell.queryValue().currentValue), 2)
    expect("first cell", lambda: table.getAccessibleAt(0, 0).description, "ход 1")
    expect("a target", lambda: table.getAccessibleAt(2, 4).description, "свободна, можно ходить")

    # The status bar's panels are read with their labels; the clock runs.
    expect("moves panel", lambda: "Число: 2" in labels(app), True)
    expect("cells left panel", lambda: "Осталось: 62" in labels(app), True)
    expect("clock panel", lambda: any(re.fullmatch(r"Время: 0:\d\d", n) for n in labels(app)), True)

    keys("ctrl+Right")  # the knight's first free target: row 3, column 5

    def focused():
        return [table.getAccessibleAt(r, c).name for r in range(8) for c in range(8)
                if table.getAccessibleAt(r, c).getState().contains(pyatspi.STATE_FOCUSED)]
    expect("focused cells", focused, ["строка 3, столбец 5"])

    # A new puzzle (its first choice, 8 x 8 and easy, quick to make in any
    # build), picked from its menu with the mouse where AT-SPI says the item
    # is; the game in play is ended after its question. Its given numbers
    # read as given, cell 1 among them.
    subprocess.run(["xdotool", "mousemove", "--window", window, "14", "7", "click", "1"], check=True)
    click(wait_for("item \"Новая головоломка\"",
                   lambda: showing(app, pyatspi.ROLE_MENU_ITEM, "Новая головоломка")))
    click(wait_for("button \"OK\"", lambda: showing(app, pyatspi.ROLE_PUSH_BUTTON, "OK")))
    click(wait_for("button \"Да\"", lambda: showing(app, pyatspi.ROLE_PUSH_BUTTON, "Да")))
    side = 8
    expect("board", lambda: board.description, "Ход 0 из 64", seconds=30)

    def given(number):
        return [table.getAccessibleAt(r, c).name for r in range(side) for c in range(side)
                if table.getAccessibleAt(r, c).description == "дано, ход %d" % number]
    expect("cells given 1", lambda: len(given(1)), 1)
    print("check-accessibility: the board reads back through AT-SPI")


main()
