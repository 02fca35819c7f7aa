#!/usr/bin/python3
"""Reads Veltrane's accessibility tree as a screen reader sees it, over AT-SPI.

Prints every node (role, name, states, description, value), then what a
screen reader speaks when the window opens: the window, the focused control,
and the oscilloscope screen's description. With --exercise, it also presses
a time-base button and a volts button through their accessible actions and
prints the description changes that reach the bus. With --activate, it first
gives the window the input focus (xdotool), as a window manager does when the
window opens, so that the focused control is the one a user lands on.

Needs the accessibility bus and the Python bindings (Debian 12), and xdotool
for --activate:
    apt-get install at-spi2-core python3-pyatspi dbus-x11 xvfb xdotool
Run it inside a D-Bus session with a display, for example:
    Xvfb :93 -screen 0 1920x1080x24 &
    DISPLAY=:93 dbus-run-session -- tools/read_accessibility_tree.py \
        --launch build/Veltrane --activate --exercise
"""

import argparse
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "Veltrane"

# The states worth reading out, with the words printed for them.
STATES = [
    (pyatspi.STATE_FOCUSED, "focus"),
    (pyatspi.STATE_CHECKED, "coché"),
]


def find_application(timeout):
    """The program's node on the desktop, waiting for it to register."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APPLICATION:
                return app
        time.sleep(0.2)
    return None


def activate_window():
    """Gives the program's window the input focus, as a window manager would."""
    subprocess.run(["xdotool", "search", "--sync", "--name", "^" + APPLICATION, "windowfocus"],
                   check=False, timeout=10)


def states_of(node):
    state = node.getState()
    words = [word for flag, word in STATES if state.contains(flag)]
    if not state.contains(pyatspi.STATE_SENSITIVE):
        words.append("désactivé")
    if not state.contains(pyatspi.STATE_SHOWING):
        words.append("caché")
    return words


def value_of(node):
    try:
        return node.queryValue().currentValue
    except NotImplementedError:
        return None


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


def line_of(node):
    parts = [node.getRoleName(), repr(node.name)]
    words = states_of(node)
    if words:
        parts.append("[" + ", ".join(words) + "]")
    if node.role == pyatspi.ROLE_TEXT:
        parts.append("texte=" + repr(text_of(node)))
    value = value_of(node)
    if value is not None:
        parts.append("valeur=%g" % value)
    if node.description:
        parts.append("description=" + repr(node.description))
    return " ".join(parts)


def walk(node, depth=0, visit=None):
    """Every node under node, depth first; prints each one unless visit is given."""
    if node is None:
        return
    if visit is None:
        print("  " * depth + line_of(node))
    else:
        visit(node)
    for child in node:
        walk(child, depth + 1, visit)


def find(app, predicate):
    found = []
    walk(app, visit=lambda n: found.append(n) if predicate(n) else None)
    return found


def spoken_at_start(app):
    """What a screen reader speaks as the window opens: the window, then the
    control with the focus; the scope screen's text alternative on request."""
    print("\nAt start a screen reader reads:")
    for window in app:
        print("  window:", repr(window.name))
    for node in find(app, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED)):
        print("  focus:", line_of(node))
    for node in find(app, lambda n: n.name == "Écran de l'oscilloscope"):
        print("  screen:", line_of(node))


def press(app, name):
    for node in find(app, lambda n: n.name == name and n.role == pyatspi.ROLE_PUSH_BUTTON):
        action = node.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == "Press":
                action.doAction(i)
                return True
    return False


def exercise(app):
    """Presses two buttons through their actions and prints the description
    changes announced meanwhile."""
    print("\nDescription changes announced:")

    def on_change(event):
        # The bridge passes the object itself; its description is read back.
        source = event.source
        print("  %s %r: %r" % (source.getRoleName(), source.name, source.description))

    pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-description")
    steps = ["1ms", "0,5V"]

    def next_step():
        if steps:
            name = steps.pop(0)
            print("  pressing", repr(name), "->", press(app, name))
            return True
        pyatspi.Registry.stop()
        return False

    GLib.timeout_add(700, next_step)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_change, "object:property-change:accessible-description")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--launch", metavar="PROGRAM", help="start the program first")
    parser.add_argument("--exercise", action="store_true", help="press buttons, print announcements")
    parser.add_argument("--activate", action="store_true", help="give the window the focus first")
    parser.add_argument("--timeout", type=float, default=20, help="seconds to wait for the program")
    args = parser.parse_args()

    program = None
    if args.launch:
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        program = subprocess.Popen([args.launch], env=env)
    try:
        app = find_application(args.timeout)
        if app is None:
            print("no application named %s on the accessibility bus" % APPLICATION, file=sys.stderr)
            return 1
        if args.activate:
            activate_window()
        time.sleep(1)  # let the first paint and focus settle
        walk(app)
        spoken_at_start(app)
        if args.exercise:
            exercise(app)
        return 0
    finally:
        if program is not None:
            program.terminate()
            program.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
