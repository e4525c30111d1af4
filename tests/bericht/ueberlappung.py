"""Words on a PDF's pages that run into each other, as poppler places them.

Usage: ueberlappung.py PDF...  Exits 1 and lists them when two words of one
line (as poppler groups them) touch or overlap (less than 0.3 pt apart), or
when words of different lines cover each other by more than a third: a text
that runs out of its cell into its neighbour's, or is painted over another.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

ABSTAND = 0.3
X = '{http://www.w3.org/1999/xhtml}'


def kasten(w):
    return (float(w.get('xMin')), float(w.get('yMin')), float(w.get('xMax')), float(w.get('yMax')), w.text or '')


def flaeche(a):
    return max(a[2] - a[0], 0) * max(a[3] - a[1], 0)


def gemeinsam(a, b):
    return max(min(a[2], b[2]) - max(a[0], b[0]), 0) * max(min(a[3], b[3]) - max(a[1], b[1]), 0)


fehler = []
for pdf in sys.argv[1:]:
    xml = subprocess.run(['pdftotext', '-bbox-layout', pdf, '-'], check=True, capture_output=True, text=True).stdout
    for nummer, seite in enumerate(ET.fromstring(xml).iter(X + 'page'), start=1):
        alle = []
        for zeile in seite.iter(X + 'line'):
            woerter = [kasten(w) for w in zeile.iter(X + 'word')]
            # Apart along either axis: a line may run upwards (a table's upright heads).
            for i, a in enumerate(woerter):
                for b in woerter[i + 1:]:
                    if max(b[0] - a[2], a[0] - b[2], b[1] - a[3], a[1] - b[3]) < ABSTAND:
                        fehler.append(f'{pdf} Seite {nummer}: „{a[4]}“ berührt „{b[4]}“')
            alle.extend((id(zeile), w) for w in woerter)
        for i, (za, a) in enumerate(alle):
            for zb, b in alle[i + 1:]:
                if za != zb and gemeinsam(a, b) > min(flaeche(a), flaeche(b)) / 3:
                    fehler.append(f'{pdf} Seite {nummer}: „{a[4]}“ über „{b[4]}“')
if fehler:
    print('\n'.join(fehler[:40]), file=sys.stderr)
    sys.exit(1)
