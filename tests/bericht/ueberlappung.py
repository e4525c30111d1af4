"""Words on a PDF's pages that run into each other, as poppler places them.

Usage: ueberlappung.py PDF...  Exits 1 and lists them when two words on a
page overlap or touch (less than 0.3 pt apart on the same line): a text
that runs out of its cell into its neighbour's.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

ABSTAND = 0.3


def woerter(pdf):
    xml = subprocess.run(['pdftotext', '-bbox-layout', pdf, '-'], check=True, capture_output=True, text=True).stdout
    wurzel = ET.fromstring(xml)
    for nummer, seite in enumerate(wurzel.iter('{http://www.w3.org/1999/xhtml}page'), start=1):
        liste = []
        for w in seite.iter('{http://www.w3.org/1999/xhtml}word'):
            liste.append((float(w.get('xMin')), float(w.get('yMin')), float(w.get('xMax')), float(w.get('yMax')),
                          w.text or ''))
        yield nummer, liste


def beruehren(a, b):
    # Boxes of more than half a line's height in common vertically, and
    # horizontally closer than ABSTAND.
    hoehe = min(a[3] - a[1], b[3] - b[1])
    senkrecht = min(a[3], b[3]) - max(a[1], b[1])
    if senkrecht < hoehe / 2:
        return False
    return a[0] < b[2] + ABSTAND and b[0] < a[2] + ABSTAND


fehler = []
for pdf in sys.argv[1:]:
    for nummer, liste in woerter(pdf):
        liste.sort()
        for i, a in enumerate(liste):
            for b in liste[i + 1:]:
                if b[0] > a[2] + ABSTAND:
                    break
                if beruehren(a, b):
                    fehler.append(f'{pdf} Seite {nummer}: „{a[4]}“ und „{b[4]}“')
if fehler:
    print('\n'.join(fehler[:40]), file=sys.stderr)
    sys.exit(1)
