#!/usr/bin/env bash
# The desktop mode, only by keyboard through the real dialogs: two data files
# chosen in the open dialog, the group report with every person, a data
# file's name refused as the PDF's, then the offered PDF name, a CSV as well,
# then "&PDF öffnen" in the closing message. A stand-in for xdg-open records
# what the program hands to the desktop.
#   desktop.sh KELMOBericht WORKDIR
set -euo pipefail
bericht=$1
arbeit=$2
# shellcheck source=../support/tastatur.sh
source "$(dirname "$0")/../support/tastatur.sh"

rm -rf "$arbeit"
ordner=$arbeit/heim/vandrik-qxt   # the start folder of the open dialog
mkdir -p "$ordner" "$arbeit/bin"

# Two records: all "manchmal" (index 2), and all "fast immer" (index 4).
satz 2 > "$ordner/Anna Adler.dat"
satz 4 > "$ordner/Bert.dat"

cat > "$arbeit/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" > "$arbeit/geoeffnet"
EOF
chmod +x "$arbeit/bin/xdg-open"

# A runtime folder that is not private, so that Qt warns, and whose name
# would steer the terminal: the desktop mode escapes Qt's warnings as the
# command line does.
laufzeit=$arbeit/$'laufzeit\e[31m'
mkdir -m 755 "$laufzeit"
HOME=$arbeit/heim PATH=$arbeit/bin:$PATH XDG_RUNTIME_DIR=$laufzeit "$bericht" 2>"$arbeit/fehler.txt" &
pid=$!
trap '[[ -n $pid ]] && kill $pid 2>/dev/null || true' EXIT

tippe_dateiname 'Öffnen' '"Anna Adler.dat" "Bert.dat"'
antworte Return                                  # "&Ja": every person's pages too
antworte alt+n                                   # "&Nein": with names, not anonymous
antworte alt+n                                   # "&Nein": incomplete questionnaires count too
antworte alt+g                                   # "Nach dem &Gesamtwert": who stands where
# A data file's name as the PDF's: refused with a message while the dialog
# is still open, before any question whether to replace it.
tippe_dateiname 'Speichern unter' "$ordner/Bert.dat"
taste "$(warte_auf 'KELMO Bericht Vandrik-QXT')" Return
warte_bis_weg 'KELMO Bericht Vandrik-QXT'
tippe_dateiname 'Speichern unter' "$ordner/KELMO-Gruppe.pdf"
warte_bis_weg 'Speichern unter'
antworte alt+n                                   # "&Nein": no file per person
taste "$(warte_auf 'Bestätigung')" Return       # "&Ja": a CSV table as well
warte_bis_weg 'Bestätigung'
taste "$(warte_auf 'Speichern unter')" Return   # the offered KELMO-Gruppe.csv
warte_bis_weg 'Speichern unter'
# The seminar's form: a title typed into its first field, markup and all;
# Return is "&Weiter".
formular=$(warte_auf 'KELMO-Bericht: Seminar auf jeder Seite')
taste "$formular" ctrl+a
xdotool type --delay 10 'Seminar <b>Mai</b> & Co'
taste "$formular" Return
# On a busy machine a progress window ("KELMO-Bericht: Fortschritt") shows
# while the report is written; the closing message, with the program's
# caption, comes once the files are in place.
pdf=$ordner/KELMO-Gruppe.pdf
csv=$ordner/KELMO-Gruppe.csv
for _ in $(seq "$geduld"); do [[ -f $csv ]] && break; sleep 0.1; done
taste "$(warte_auf 'KELMO Bericht Vandrik-QXT')" Return  # "&PDF öffnen"
warte_auf_ende
trap - EXIT

[[ -f $pdf && -f $csv ]] || fehler "outputs missing: $(ls "$ordner")"
grep -qF 'laufzeit\e[31m' "$arbeit/fehler.txt" || fehler "no warning of Qt's, escaped: $(cat -A "$arbeit/fehler.txt")"
if grep -q $'\e' "$arbeit/fehler.txt"; then fehler "a control character on standard error: $(cat -A "$arbeit/fehler.txt")"; fi
# Nothing else in the folder: no temporary file left behind.
[[ $(find "$ordner" -type f | wc -l) -eq 4 ]] || fehler "unexpected files: $(ls -a "$ordner")"
seiten=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
((seiten >= 3)) || fehler "$seiten pages: expected the group summary and two persons"
[[ $(pdftotext "$pdf" -) == *'Anna Adler'* ]] || fehler "the PDF does not name Anna Adler"
[[ $(pdftotext "$pdf" -) == *'Seminar <b>Mai</b> & Co'* ]] || fehler "the PDF does not name the seminar as typed"
grep -q '^Titel=Seminar <b>Mai</b> & Co$' "$arbeit/heim/.config/Vandrik-QXT/KELMOBericht.conf" ||
  fehler "the seminar is not remembered: $(cat "$arbeit/heim/.config/Vandrik-QXT/KELMOBericht.conf" 2>&1)"
[[ $(pdftotext "$pdf" - | tr -s ' \n' '  ') == *'Sortiert nach dem Gesamtwert, der niedrigste zuerst.'* ]] ||
  fehler "who stands where is not by the overall value"
/usr/bin/python3 - "$csv" <<'EOF' || fehler "CSV not as expected"
import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    zeilen = list(csv.reader(f, delimiter=';'))
assert len(zeilen) == 3, zeilen
namen = sorted(z[1] for z in zeilen[1:])
assert namen == ['Anna Adler', 'Bert'], namen
EOF
# The viewer gets the PDF as one file URL (xdg-open runs detached).
for _ in $(seq 50); do [[ -s $arbeit/geoeffnet ]] && break; sleep 0.1; done
/usr/bin/python3 - "$arbeit/geoeffnet" "$pdf" <<'EOF' || fehler "xdg-open got $(cat "$arbeit/geoeffnet" 2>/dev/null)"
import sys, urllib.parse
argumente = open(sys.argv[1], encoding='utf-8').read().splitlines()
assert len(argumente) == 1, argumente
url = urllib.parse.urlparse(argumente[0])
assert url.scheme == 'file' and urllib.parse.unquote(url.path) == sys.argv[2], argumente
EOF
echo "ok: $pdf ($seiten pages), $csv"
