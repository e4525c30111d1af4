#!/usr/bin/env bash
# KELMOBericht as a script or a server runs it: no display, exit status and
# messages, and the outputs read back with poppler, qpdf and Python's csv
# module. Usage: befehlszeile.sh KELMOBericht
set -euo pipefail
programm=$1
ordner=$(mktemp -d)
chmod 755 "$ordner"
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fehler() { echo "FEHLER: $*" >&2; exit 1; }
# lauf ERWARTET ARGUMENTE...: runs the program, stderr into fehler.txt.
lauf() {
  local erwartet=$1 status=0
  shift
  timeout 60 "$programm" "$@" >aus.txt 2>fehler.txt || status=$?
  # Sanitizer reports reach the test's output, where the sanitizer pass looks.
  grep -E "runtime error|Sanitizer" fehler.txt >&2 || true
  [[ $status == "$erwartet" ]] || { cat fehler.txt >&2; fehler "Status $status statt $erwartet für: $*"; }
}
enthaelt() { grep -qF -- "$2" "$1" || { cat "$1" >&2; fehler "$1 enthält nicht: $2"; }; }
seiten() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }

# Data files: statement n answered (n - 1) mod 5, with a few changes.
python3 - <<'PY'
import struct
def satz(antwort, teil1=1, teil2=1):
    return bytes(44) + struct.pack('<54i', *antwort) + bytes([teil1, teil2, 0, 0])
reihum = [(n - 1) % 5 for n in range(1, 55)]
def datei(name, antwort, *flags):
    open(name, 'wb').write(satz(antwort, *flags))
datei('Meier.dat', reihum)
mueller = list(reihum); mueller[0] = -1; mueller[9] = -1
datei('Müller, Anna.dat', mueller, 1, 0)
datei('=SUMME(1).dat', [4] * 54)
datei('Zeile\nzwei.dat', reihum)
datei('Der "Chef"; Team.dat', reihum)
open('kurz.dat', 'wb').write(satz(reihum)[:263])
PY
daten=(Meier.dat "Müller, Anna.dat" "=SUMME(1).dat" $'Zeile\nzwei.dat' 'Der "Chef"; Team.dat')

# --- all well: group report and table, no display at all ---
lauf 0 --csv tabelle.csv "${daten[@]}"
[[ -f KELMO-Gruppe.pdf ]] || fehler "kein KELMO-Gruppe.pdf"
# Not a terminal: no progress line, only what was written.
if grep -q $'\r' fehler.txt; then fehler "Fortschrittszeile ohne Terminal"; fi
enthaelt fehler.txt "Bericht geschrieben: KELMO-Gruppe.pdf (5 Personen)"
qpdf --check KELMO-Gruppe.pdf >/dev/null || fehler "qpdf --check"
pdfinfo KELMO-Gruppe.pdf | grep "^Page size: *595 x 842 pts (A4)" >/dev/null || fehler "nicht A4"
if pdffonts KELMO-Gruppe.pdf | tail -n +3 | awk '{ print $(NF-4) }' | grep -v yes >/dev/null; then
  fehler "Schrift nicht eingebettet"
fi
pdftotext -layout KELMO-Gruppe.pdf text.txt
for t in "Gruppenübersicht" "5 Personen" "Personen in diesem Bericht" "Müller, Anna" "=SUMME(1)" \
         "Ich genieße meine Erfolge." "Prioritäten setzen" "Für größere Aufgaben stelle ich Meilensteine auf." \
         "54 von 54 Aussagen beantwortet" "52 von 54 Aussagen beantwortet" "überwiegend" "keine Antwort" \
         "Teil 2 nicht bearbeitet" "Seite 1 von $(seiten KELMO-Gruppe.pdf)"; do
  enthaelt text.txt "$t"
done
# Category percentages: Meier 66 in category 5, Müller 33 in category 1
# (statements 1 and 10 unanswered), the group's mean of category 1 (53, 33, 100, 53, 53) in German.
grep -Eq "^ *5 +Prioritäten setzen +66 %$" text.txt || fehler "66 % für Bereich 5 fehlt"
grep -Eq "^ *1 +Ziele und Visionen kreieren +33 %$" text.txt || fehler "33 % für Bereich 1 fehlt"
# The ranking: mean, median and middle half (33, 53, 53, 53, 100).
grep -Eq "Ziele und Visionen kreieren +58,4 % +53,0 % +53,0–53,0 %" text.txt || fehler "Gruppenwerte Bereich 1"
# Pages: the summary, then each person's section on a new sheet (an odd
# page, after a blank back page where needed), as the outline shows.
lauf 0 -q --nur-gruppe --pdf gruppe.pdf "${daten[@]}"
[[ ! -s fehler.txt ]] || fehler "-q schreibt: $(cat fehler.txt)"
lauf 0 -q Meier.dat
[[ -f Meier.pdf ]] || fehler "kein Meier.pdf"
pdfinfo Meier.pdf | grep "^Title: *KELMO-Auswertung: Meier$" >/dev/null || fehler "Titel von Meier.pdf"
(( $(seiten KELMO-Gruppe.pdf) > $(seiten gruppe.pdf) + 4 * $(seiten Meier.pdf) )) || fehler "Seitenzahl"
qpdf --json=2 --json-key=outlines KELMO-Gruppe.pdf | python3 -c '
import json, sys
eintraege = json.load(sys.stdin)["outlines"]
personen = [e for e in eintraege if e["title"] != "Gruppenübersicht"]
assert len(personen) == 5, [e["title"] for e in eintraege]
assert all(e["destpageposfrom1"] % 2 == 1 for e in personen), [(e["title"], e["destpageposfrom1"]) for e in personen]
' || fehler "Personen nicht auf einem neuen Blatt"

python3 - <<'PY'
import csv, io
with open('tabelle.csv', encoding='utf-8-sig', newline='') as f:
    zeilen = list(csv.reader(f, delimiter=';'))
kopf, *personen = zeilen
assert len(kopf) == 4 + 9 + 54, len(kopf)
assert kopf[:5] == ['Datei', 'Name', 'Teil 1 fertig', 'Teil 2 fertig', 'Ziele und Visionen kreieren (%)'], kopf[:5]
assert kopf[8] == 'Prioritäten setzen (%)' and kopf[-1] == 'Aussage 54', kopf
assert len(personen) == 5 and all(len(z) == len(kopf) for z in personen)
namen = [z[1] for z in personen]
assert namen == ['Meier', 'Müller, Anna', "'=SUMME(1)", 'Zeile\nzwei', 'Der "Chef"; Team'], namen
meier, mueller, summe = personen[0], personen[1], personen[2]
assert meier[4:13] == ['53', '56', '60', '63', '66', '53', '56', '60', '63'], meier[4:13]
assert meier[13:18] == ['1', '2', '3', '4', '5'], meier[13:18]
assert mueller[2:5] == ['1', '0', '33'] and mueller[13] == '' and mueller[22] == '', mueller
assert summe[0] == "'=SUMME(1).dat" and set(summe[13:]) == {'5'}
PY

# The table on standard output with commas: no byte-order mark in a pipe.
lauf 0 -q --pdf komma.pdf --csv - --trennzeichen , "Müller, Anna.dat" Meier.dat
python3 - <<'PY'
import csv
roh = open('aus.txt', 'rb').read()
assert not roh.startswith(b'\xef\xbb\xbf')
zeilen = list(csv.reader(roh.decode('utf-8').splitlines(), delimiter=','))
assert [z[1] for z in zeilen[1:]] == ['Müller, Anna', 'Meier'], zeilen
assert zeilen[1][4] == '33'
PY

# --- a DISPLAY that names no server does not stop the command line ---
DISPLAY=:987 lauf 0 -q --pdf display.pdf Meier.dat
[[ -s display.pdf ]] || fehler "kein display.pdf"

# --- bad inputs are named and left out, the rest is written (status 1) ---
mkdir ordner.dat
mkfifo fifo.dat
cp Meier.dat geheim.dat
chmod 600 geheim.dat
# Data files are read with write access, as KELMO and KELMOAuswertung do.
cp Meier.dat offen.dat
chmod 666 offen.dat
chmod 777 "$ordner"
# A user who may not read one of the files.
status=0
setpriv --reuid=65534 --regid=65534 --clear-groups timeout 60 "$programm" --pdf fremd.pdf --csv fremd.csv \
  offen.dat geheim.dat >aus.txt 2>fehler.txt || status=$?
[[ $status == 1 ]] || fehler "Status $status statt 1 für eine fremde Datei"
enthaelt fehler.txt "„geheim.dat“ ausgelassen: keine Berechtigung"
[[ $(grep -c . fremd.csv) == 2 ]] || fehler "fremd.csv: offen.dat fehlt"
chmod 755 "$ordner"
lauf 1 --pdf teil.pdf --csv teil.csv kurz.dat ordner.dat fifo.dat fehlt.dat Meier.dat
enthaelt fehler.txt "„kurz.dat“ ausgelassen: falsche Größe: 263 Byte, eine KELMO-Datendatei hat 264"
enthaelt fehler.txt "„ordner.dat“ ausgelassen: ist ein Ordner"
enthaelt fehler.txt "„fifo.dat“ ausgelassen: ist keine gewöhnliche Datei (Gerät, FIFO oder Socket)"
enthaelt fehler.txt "„fehlt.dat“ ausgelassen: nicht vorhanden"
enthaelt fehler.txt "Bericht geschrieben: teil.pdf (1 Personen)"
pdftotext teil.pdf - | grep "Meier" >/dev/null || fehler "Meier fehlt in teil.pdf"
[[ $(grep -c . teil.csv) == 2 ]] || fehler "teil.csv: nicht genau eine Person"

# --- outputs that cannot or must not be written (status 2, nothing left) ---
echo "früherer Bericht" >alt.pdf
cp Meier.dat Meier.kopie
vorher=$(ls -A | sort)
lauf 2 --pdf fehlt/x.pdf Meier.dat
enthaelt fehler.txt "„fehlt/x.pdf“ lässt sich nicht schreiben"
lauf 2 --pdf Meier.dat/x.pdf Meier.dat
lauf 2 --pdf alt.pdf --csv fehlt/x.csv Meier.dat
enthaelt fehler.txt "„fehlt/x.csv“ lässt sich nicht schreiben"
# Never over a data file, also not through another name for it.
lauf 2 --pdf Meier.dat Meier.dat
enthaelt fehler.txt "„Meier.dat“ ist eine der Datendateien und wird nicht überschrieben."
lauf 2 --pdf ./Meier.kopie --csv tabelle2.csv "$ordner/Meier.kopie"
lauf 2 --pdf gleich.out --csv ./gleich.out Meier.dat
# Nothing readable: no empty report over the earlier one.
lauf 1 --pdf alt.pdf kurz.dat
enthaelt fehler.txt "keine lesbare Datendatei, nichts geschrieben"
[[ $(ls -A | sort) == "$vorher" ]] || fehler "Dateien übrig: $(diff <(echo "$vorher") <(ls -A | sort))"
[[ $(cat alt.pdf) == "früherer Bericht" ]] || fehler "alt.pdf verändert"
cmp -s Meier.dat Meier.kopie || fehler "Meier.dat verändert"

# --- usage errors ---
lauf 2 --trennzeichen x Meier.dat
enthaelt fehler.txt "Ungültiges Trennzeichen „x“: erlaubt sind ; und ,"
lauf 2 --gibtsnicht Meier.dat
enthaelt fehler.txt "Unbekannte Option 'gibtsnicht'."
lauf 0 --help
enthaelt aus.txt "Rückgabewerte:"
echo "alles gut"
