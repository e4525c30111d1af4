#!/usr/bin/env bash
# The seminar on every page and each person's worksheet, read back by
# poppler: --titel and --trainer printed literally (markup stays text) in
# the header of every page and the title of every first page, --logo (PNG
# or JPEG) embedded once and a bad picture named while the run goes on;
# "Meine nächsten Schritte" after the fields to work on, naming them, and
# left out with --ohne-arbeitsblatt.
# Usage: seminar.sh KELMOBericht
set -euo pipefail
programm=$1
# The data files' records from tests/support/satzdatei.py.
export PYTHONPATH="$(cd "$(dirname "$0")/../support" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fehler() { echo "FEHLER: $*" >&2; exit 1; }

# Three people, one of them with half the questionnaire; a logo as PNG and
# as JPEG, and pictures that are no logo.
mkdir kurs spaeter
python3 - <<'PY'
import struct, zlib
from satzdatei import satz
def datei(pfad, antwort):
    open(pfad, 'wb').write(satz(antwort))
stufe = {1: 4, 2: 3, 3: 2, 4: 1, 5: 0, 6: 4, 7: 0, 8: 2, 9: 3}
datei('kurs/Xaver Quendt.dat', [stufe[(n - 1) % 9 + 1] for n in range(1, 55)])
datei('kurs/Yvonne Zirbel.dat', [(n * 7) % 5 for n in range(54)])
datei('kurs/Wiebke Öhlund.dat', [3 if n <= 27 else -1 for n in range(1, 55)])
for name in ('Xaver Quendt', 'Yvonne Zirbel', 'Wiebke Öhlund'):
    datei(f'spaeter/{name}.dat', [(n * 3) % 5 for n in range(54)])
# 60 x 20 pixels: a blue band with an orange square.
breite, hoehe = 60, 20
zeilen = b''.join(b'\0' + b''.join(bytes((200, 90, 20) if 5 <= x < 20 and 3 <= y < 17 else (22, 50, 92))
                                   for x in range(breite)) for y in range(hoehe))
def stueck(art, daten):
    return struct.pack('>I', len(daten)) + art + daten + struct.pack('>I', zlib.crc32(art + daten))
png = (b'\x89PNG\r\n\x1a\n' + stueck(b'IHDR', struct.pack('>IIBBBBB', breite, hoehe, 8, 2, 0, 0, 0))
       + stueck(b'IDAT', zlib.compress(zeilen)) + stueck(b'IEND', b''))
open('logo.png', 'wb').write(png)
open('kaputt.png', 'wb').write(png[:60])
open('logo.ppm', 'wb').write(b'P6 %d %d 255\n' % (breite, hoehe) + b''.join(zeilen[1 + y * (1 + 3 * breite):(y + 1) * (1 + 3 * breite)] for y in range(hoehe)))
open('text.png', 'w').write('kein Bild\n')
PY
cjpeg -quality 90 logo.ppm > logo.jpg
mkdir bildordner.png

# Markup, quotes, a backslash and an ampersand: printed as typed.
titel='Seminar <b>Zeit</b> & "Ziele" \ März 2024'
trainer='Dr. <i>Ada</i> Lovelace &amp; Co'
"$programm" -q --titel "$titel" --trainer "$trainer" --logo logo.png --pdf gruppe.pdf kurs/*.dat
"$programm" -q --titel "$titel" --trainer "$trainer" --logo logo.jpg --vergleich kurs spaeter --pdf vergleich.pdf
for pdf in gruppe.pdf vergleich.pdf; do
  python3 - "$pdf" "$titel" "$trainer" <<'PY'
import subprocess, sys
pdf, titel, trainer = sys.argv[1:]
seiten = subprocess.run(['pdftotext', '-raw', pdf, '-'], check=True, capture_output=True, text=True).stdout.split('\f')[:-1]
beschrieben = [i for i, s in enumerate(seiten, 1) if 'Diese Seite bleibt frei.' not in s]
assert len(beschrieben) > 3, (pdf, len(seiten))
for nummer in beschrieben:
    text = seiten[nummer - 1].replace('\n', ' ')
    assert titel in text and 'Leitung: ' + trainer in text, (pdf, nummer, text[:300])
PY
  # One picture object, drawn on every page.
  bilder=$(pdfimages -list "$pdf" | awk 'NR > 2 && $3 == "image" { print $4 "x" $5 }' | sort -u)
  [[ $bilder == 60x20 ]] || fehler "$pdf: Bilder $bilder"
  objekte=$(pdfimages -list "$pdf" | awk 'NR > 2 && $3 == "image" { print $11 }' | sort -u | wc -l)
  [[ $objekte == 1 ]] || fehler "$pdf: $objekte Bildobjekte statt einem"
done

# A picture that cannot be a logo: named with its reason, the report
# written without it, the status unchanged.
for bild in kaputt.png text.png fehlt.png bildordner.png; do
  status=0
  "$programm" -q --titel "$titel" --logo "$bild" --pdf ohne.pdf kurs/*.dat 2> meldung.txt || status=$?
  [[ $status == 0 ]] || fehler "$bild: Status $status"
  grep -q "^KELMOBericht: Logo „$bild“ nicht verwendet: " meldung.txt || fehler "$bild: $(cat meldung.txt)"
  [[ -z $(pdfimages -list ohne.pdf | awk 'NR > 2') ]] || fehler "$bild: ein Bild im PDF"
  pdftotext ohne.pdf ohne.txt
  grep -qF "$titel" ohne.txt || fehler "$bild: kein Titel"
done

# The worksheet: after "Ihre Entwicklungsfelder", the same categories, one
# per band, with lines to write on; gone with --ohne-arbeitsblatt.
python3 - gruppe.pdf <<'PY'
import re, subprocess, sys
seiten = subprocess.run(['pdftotext', '-layout', sys.argv[1], '-'], check=True, capture_output=True,
                        text=True).stdout.split('\f')
band = re.compile(r'^ *(\d) +\S.*?\S {2,}\S.*%$', re.M)
blaetter = [i for i, s in enumerate(seiten) if re.search(r'^ *Meine nächsten Schritte$', s, re.M)]
assert len(blaetter) == 3, blaetter
getrennt = 0
for i in blaetter:
    davor = '\f'.join(seiten[:i])
    felder = davor[davor.rindex('Entwicklungsfelder'):]
    assert 'Ihre Antworten im Einzelnen' not in felder, i
    # Fields too long for one page with their lines go on over the next.
    blatt = seiten[i]
    while 'Meine nächsten Schritte (Fortsetzung)' in seiten[i + 1]:
        i += 1
        blatt += seiten[i]
    erwartet = [int(k) for k in band.findall(felder)]
    assert erwartet == [int(k) for k in band.findall(blatt)], (erwartet, blatt)
    # Values that separate no fields (Wiebke: 40 % everywhere) are said so, not invented.
    if not erwartet:
        assert davor[davor.rindex('Ihre Stärken'):].startswith('Ihre Stärken und Entwicklungsfelder'), felder
        assert 'heben keinen Bereich' in seiten[i], seiten[i]
    getrennt += bool(erwartet)
    assert 'Ihre Antworten im Einzelnen' in seiten[i + 1], i
assert getrennt == 2, getrennt
PY
"$programm" -q --ohne-arbeitsblatt --pdf kurz.pdf kurs/*.dat
pdftotext kurz.pdf kurz.txt
if grep -q "Meine nächsten Schritte" kurz.txt; then fehler "Arbeitsblatt trotz --ohne-arbeitsblatt"; fi
grep -q "Ihre Entwicklungsfelder" kurz.txt || fehler "keine Entwicklungsfelder in kurz.pdf"
status=0
"$programm" -q --ohne-arbeitsblatt --vergleich kurs spaeter --pdf v.pdf 2> meldung.txt || status=$?
[[ $status == 2 ]] || fehler "--ohne-arbeitsblatt mit --vergleich: Status $status"
echo "Seminar und Arbeitsblatt: alles richtig"
