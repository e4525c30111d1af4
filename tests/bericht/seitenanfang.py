"""Pages that open with a note on what stood above it, as poppler reads them.

Usage: seitenanfang.py [--kopf TEXT] PDF...  Exits 1 and names them when the
first line of a page (below the header line TEXT, when the pages have one)
is a note that belongs to the block before it: others as high or as low
("Ebenso ..."), or what a table's figures leave out ("Nicht vergleichbar
und darum ...").
"""
import re
import subprocess
import sys

NOTIZ = re.compile(r'\s*(Ebenso |Nicht vergleichbar und darum )')

argumente = sys.argv[1:]
kopf = None
if argumente[:1] == ['--kopf']:
    kopf, argumente = argumente[1], argumente[2:]
fehler = []
for pdf in argumente:
    text = subprocess.run(['pdftotext', '-layout', pdf, '-'], check=True, capture_output=True, text=True).stdout
    for nummer, seite in enumerate(text.split('\f'), start=1):
        zeilen = [z for z in seite.splitlines() if z.strip()]
        if kopf is not None and zeilen and zeilen[0].strip() == kopf:
            zeilen = zeilen[1:]
        if zeilen and NOTIZ.match(zeilen[0]):
            fehler.append(f'{pdf} Seite {nummer} beginnt mit „{zeilen[0].strip()}“')
if fehler:
    print('\n'.join(fehler), file=sys.stderr)
    sys.exit(1)
