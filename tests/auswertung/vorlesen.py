"""Reads a running program's windows through AT-SPI, as a screen reader does.

    vorlesen.py PROGRAM WINDOW
prints, for the window of that caption, one line per object: its role and,
where it has one, its name (a "progress bar" also gets its value), depth
first, indented by depth. Waits up to 20 seconds for the window.
"""
import sys
import time

import pyatspi


def fenster(programm, titel):
    for _ in range(200):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            anwendung = desktop.getChildAtIndex(i)
            if anwendung is None or anwendung.name != programm:
                continue
            for j in range(anwendung.childCount):
                kind = anwendung.getChildAtIndex(j)
                if kind is not None and kind.name == titel:
                    return kind
        time.sleep(0.1)
    sys.exit(f"no window {titel!r} of {programm!r} on the accessibility bus")


def ausgeben(objekt, tiefe):
    zeile = "  " * tiefe + objekt.getRoleName()
    if objekt.name:
        zeile += ": " + objekt.name
    if objekt.getRoleName() == "progress bar":
        zeile += " = %g" % objekt.queryValue().currentValue
    print(zeile)
    for i in range(objekt.childCount):
        kind = objekt.getChildAtIndex(i)
        if kind is not None:
            ausgeben(kind, tiefe + 1)


ausgeben(fenster(sys.argv[1], sys.argv[2]), 0)
