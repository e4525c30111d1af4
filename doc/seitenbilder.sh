#!/usr/bin/env bash
# The pictures of report pages (doc/bericht-*.png) in the README and the
# behaviour reference (doc/verhalten.md): a group report of twelve made-up
# people for a seminar with its logo, as pdftoppm shows them at 56 dots per
# inch. No display needed.
#   doc/seitenbilder.sh [BUILD_DIR]      (default: build)
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bericht=$(realpath "${1:-$wurzel/build}")/src/berichtprogramm/KELMOBericht
[[ -x $bericht ]] || { echo "$bericht is not built" >&2; exit 1; }
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME=$arbeit

# Twelve people, answers drawn around a level of their own; one answered
# half the questionnaire. Two names that begin alike, one too long for its
# column. And a logo: a blue square with an orange dot beside a bar.
mkdir "$arbeit/kurs"
/usr/bin/python3 - "$arbeit" <<'PY'
import random, struct, sys, zlib
ordner = sys.argv[1]
random.seed(7)
namen = ["Dr. Franziska Meyer-Oberländer-Schwarzenbach", "Hans-Peter Meyer-Oberländer", "Hans-Peter Meyer-Oberhausen",
         "Anna Schulz", "Jörg Weiß-Öztürk", "Lena Brandt", "Markus Vogel", "Sabine Krüger-Hoffmann",
         "Tobias Lange", "Ute Zimmermann", "Vera Nguyen", "Wolfgang Schneider"]
for i, name in enumerate(namen):
    a = [max(0, min(4, round(random.gauss(2 + (i % 3) * 0.5, 1.1)))) for _ in range(54)]
    if name == "Anna Schulz":
        a = [x if j < 27 else -1 for j, x in enumerate(a)]
    open(f"{ordner}/kurs/{name}.dat", "wb").write(bytes(44) + struct.pack("<54i", *a) + bytes([1, 1, 0, 0]))
breite, hoehe = 300, 100
def punkt(x, y):
    if (x - 50) ** 2 + (y - 50) ** 2 < 22 ** 2:
        return (200, 90, 20)
    if 8 <= x < 92 and 8 <= y < 92 or 110 <= x < 290 and 38 <= y < 62:
        return (22, 50, 92)
    return (255, 255, 255)
zeilen = b''.join(b'\0' + b''.join(bytes(punkt(x, y)) for x in range(breite)) for y in range(hoehe))
def stueck(art, daten):
    return struct.pack('>I', len(daten)) + art + daten + struct.pack('>I', zlib.crc32(art + daten))
open(f"{ordner}/logo.png", "wb").write(b'\x89PNG\r\n\x1a\n' + stueck(b'IHDR', struct.pack('>IIBBBBB', breite, hoehe, 8, 2, 0, 0, 0))
                                      + stueck(b'IDAT', zlib.compress(zeilen)) + stueck(b'IEND', b''))
PY
pdf=$arbeit/gruppe.pdf
"$bericht" -q --titel "Zeitmanagement-Seminar März 2024" --trainer "Dr. Hans Müller" --logo "$arbeit/logo.png" \
  --pdf "$pdf" "$arbeit"/kurs/*.dat

# The first page of the PDF whose text holds TEXT.
seite_mit() {
  local n
  for n in $(seq "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"); do
    pdftotext -f "$n" -l "$n" "$pdf" - | grep -qF "$1" && { echo "$n"; return 0; }
  done
  echo "no page holds $1" >&2
  exit 1
}
bild() {  # PAGE NAME
  pdftoppm -png -r 56 -f "$1" -l "$1" -singlefile "$pdf" "$wurzel/doc/$2"
  echo "doc/$2.png"
}
bild 1 bericht-gruppe
bild "$(seite_mit 'Antworten je Aussage')" bericht-aussagen
bild "$(seite_mit 'Ihre Werte in den neun Bereichen')" bericht-person
bild "$(seite_mit 'Meine nächsten Schritte')" bericht-schritte
