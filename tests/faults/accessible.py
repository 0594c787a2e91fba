#!/usr/bin/python3
"""Reads and drives the windows of a running program through the accessibility bus, as a
screen reader does, so that a fault test sees what the user sees without a hook in the program.

usage: accessible.py APPLICATION wait ROLE SECONDS   waits for a showing window of ROLE
                                                     ('alert', 'frame', ...), prints its texts
       accessible.py APPLICATION press ROLE BUTTON   presses BUTTON in that window
       accessible.py APPLICATION count ROLE          prints how many such windows show
Exit status 1 when the window or the button is not there.
"""
import sys
import time

import pyatspi
from gi.repository import GLib


def showing_windows(application, role):
    """The windows, looked at once; one that goes away meanwhile is left out."""
    windows = []
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != application:
                continue
            for k in range(app.childCount):
                window = app.getChildAtIndex(k)
                if window is not None and window.getRoleName() == role and \
                        window.getState().contains(pyatspi.STATE_SHOWING):
                    windows.append(window)
        except GLib.GError:
            continue
    return windows


def descendants(accessible):
    for child in (accessible.getChildAtIndex(i) for i in range(accessible.childCount)):
        if child is not None:
            yield child
            yield from descendants(child)


def texts(window):
    return [window.name] + [part.name for part in descendants(window)
                            if part.getRoleName() == "label" and part.name]


def wait(application, role, seconds):
    end = time.monotonic() + float(seconds)
    while time.monotonic() < end:
        for window in showing_windows(application, role):
            try:
                print("\n".join(texts(window)))
                return 0
            except GLib.GError:
                pass
        time.sleep(0.2)
    return 1


def press(application, role, button):
    for window in showing_windows(application, role):
        for part in descendants(window):
            if part.getRoleName() == "push button" and part.name == button:
                part.queryAction().doAction(0)
                return 0
    return 1


def count(application, role):
    print(sum(1 for _ in showing_windows(application, role)))
    return 0


if __name__ == "__main__":
    commands = {"wait": wait, "press": press, "count": count}
    if len(sys.argv) < 3 or sys.argv[2] not in commands:
        sys.exit(__doc__)
    sys.exit(commands[sys.argv[2]](sys.argv[1], *sys.argv[3:]))
