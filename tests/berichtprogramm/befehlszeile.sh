#!/usr/bin/env bash
# KELMOBericht as a script or a server runs it: no display, exit status and
# messages, and the outputs read back with poppler, qpdf and Python's csv
# module. Usage: befehlszeile.sh KELMOBericht
set -euo pipefail
programm=$1
# The data files' records from tests/support/satzdatei.py.
export PYTHONPATH="$(cd "$(dirname "$0")/../support" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
ordner=$(mktemp -d)
chmod 755 "$ordner"
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fehler() { echo "FEHLER: $*" >&2; exit 1; }
# lauf ERWARTET ARGUMENTE...: runs the program in the current folder, stdout
# into aus.txt and stderr into fehler.txt of the test's folder.
lauf() {
  local erwartet=$1 status=0
  shift
  timeout 60 "$programm" "$@" >"$ordner/aus.txt" 2>"$ordner/fehler.txt" || status=$?
  # Sanitizer reports reach the test's output, where the sanitizer pass looks.
  grep -E "runtime error|Sanitizer" "$ordner/fehler.txt" >&2 || true
  [[ $status == "$erwartet" ]] || { cat "$ordner/fehler.txt" >&2; fehler "Status $status statt $erwartet für: $*"; }
}
enthaelt() { grep -qF -- "$2" "$1" || { cat "$1" >&2; fehler "$1 enthält nicht: $2"; }; }
# Parts that need root (another user, a mount, a device node) are skipped
# for anybody else, with the reason.
als_root() { [[ $(id -u) == 0 ]] || { echo "übersprungen, braucht root: $*"; return 1; }; }
seiten() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }

# Data files: statement n answered (n - 1) mod 5, with a few changes.
python3 - <<'PY'
from satzdatei import satz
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
enthaelt fehler.txt "KELMOBericht: Bericht geschrieben: „KELMO-Gruppe.pdf“ (5 Personen)"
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
grep -Eq "^ *1 +Ziele und Visionen kreieren +4 von 6 beantwortet · 33 %$" text.txt || fehler "33 % für Bereich 1 fehlt"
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
roh = open('tabelle.csv', 'rb').read()
# A file starts with the UTF-8 mark, exactly once.
assert roh.startswith(b'\xef\xbb\xbf') and not roh[3:].startswith(b'\xef\xbb\xbf'), roh[:8]
zeilen = list(csv.reader(io.StringIO(roh[3:].decode('utf-8'), newline=''), delimiter=';'))
kopf, *personen = zeilen
assert len(kopf) == 4 + 9 + 1 + 54, len(kopf)
assert kopf[:5] == ['Datei', 'Name', 'Teil 1 fertig', 'Teil 2 fertig', 'Ziele und Visionen kreieren (%)'], kopf[:5]
assert kopf[8] == 'Prioritäten setzen (%)' and kopf[13] == 'Gesamt (%)' and kopf[-1] == 'Aussage 54', kopf
assert len(personen) == 5 and all(len(z) == len(kopf) for z in personen)
namen = [z[1] for z in personen]
assert namen == ['Meier', 'Müller, Anna', "'=SUMME(1)", 'Zeile\\nzwei', 'Der "Chef"; Team'], namen
meier, mueller, summe = personen[0], personen[1], personen[2]
assert meier[4:13] == ['53', '56', '60', '63', '66', '53', '56', '60', '63'], meier[4:13]
assert meier[13] == '58,9', meier[13]  # 530 / 9, with a decimal comma beside ';'
assert meier[14:19] == ['1', '2', '3', '4', '5'], meier[14:19]
assert mueller[2:5] == ['1', '0', '33'] and mueller[14] == '' and mueller[23] == '', mueller
assert summe[0] == "'=SUMME(1).dat" and summe[13] == '100,0' and set(summe[14:]) == {'5'}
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
assert zeilen[2][13] == '58.9', zeilen[2]  # a decimal point beside ','
PY

# --- a DISPLAY that names no server does not stop the command line ---
DISPLAY=:987 lauf 0 -q --pdf display.pdf Meier.dat
[[ -s display.pdf ]] || fehler "kein display.pdf"
# Qt's own warnings (here of a runtime folder that is not private) name
# what they name escaped, as every message does.
mkdir -m 755 $'laufzeit\e[31m'
XDG_RUNTIME_DIR=$ordner/$'laufzeit\e[31m' lauf 0 -q --pdf display.pdf Meier.dat
enthaelt fehler.txt 'laufzeit\e[31m'
if grep -q $'\e' fehler.txt; then fehler "Steuerzeichen in Qts Warnung"; fi

# --- a command-line run never loads Qt Widgets; without arguments the
# desktop mode, its own program, answers (here: that there is no display) ---
LD_DEBUG=files lauf 0 -q --pdf geladen.pdf Meier.dat
enthaelt fehler.txt "file=libQt6Gui.so.6"
if grep -F "file=libQt6Widgets" fehler.txt; then fehler "die Befehlszeile lädt Qt Widgets"; fi
lauf 1
enthaelt fehler.txt "KELMOBericht: kein Bildschirm gefunden"

# --- bad inputs are named and left out, the rest is written (status 1) ---
mkdir ordner.dat
mkfifo fifo.dat
cp Meier.dat geheim.dat
chmod 600 geheim.dat
# Another user's file that everyone may read but only its owner write: read.
cp Meier.dat offen.dat
chmod 644 offen.dat
chmod 777 "$ordner"
# A user who may not read one of the files.
if als_root "ein anderer Nutzer liest"; then
  status=0
  setpriv --reuid=65534 --regid=65534 --clear-groups timeout 60 "$programm" --pdf fremd.pdf --csv fremd.csv \
    offen.dat geheim.dat >aus.txt 2>fehler.txt || status=$?
  [[ $status == 1 ]] || fehler "Status $status statt 1 für eine fremde Datei"
  enthaelt fehler.txt "„geheim.dat“ ausgelassen: keine Berechtigung"
  [[ $(grep -c . fremd.csv) == 2 ]] || fehler "fremd.csv: offen.dat fehlt"
fi
chmod 755 "$ordner"
lauf 1 --pdf teil.pdf --csv teil.csv kurz.dat ordner.dat fifo.dat fehlt.dat Meier.dat
enthaelt fehler.txt "„kurz.dat“ ausgelassen: keine KELMO-Datendatei: 263 Byte"
enthaelt fehler.txt "„ordner.dat“ ausgelassen: ein Ordner ohne Datendatei (*.dat)"
enthaelt fehler.txt "„fifo.dat“ ausgelassen: ist keine gewöhnliche Datei (Gerät, FIFO oder Socket)"
enthaelt fehler.txt "„fehlt.dat“ ausgelassen: nicht vorhanden"
enthaelt fehler.txt "KELMOBericht: Bericht geschrieben: „teil.pdf“ (1 Person)"
pdftotext teil.pdf - | grep "Meier" >/dev/null || fehler "Meier fehlt in teil.pdf"
[[ $(grep -c . teil.csv) == 2 ]] || fehler "teil.csv: nicht genau eine Person"

# --- a folder stands for its data files, as for the comparison: not those
# in subfolders, nor other files; the report beside the folder ---
mkdir -p gruppe/unter
cp Meier.dat gruppe/A.dat && cp Meier.dat gruppe/B.dat && cp Meier.dat gruppe/unter/C.dat
echo "Notiz" > gruppe/notiz.txt
lauf 0 --csv gruppe.csv gruppe/ Meier.dat
enthaelt fehler.txt "KELMOBericht: Bericht geschrieben: „KELMO-Gruppe.pdf“ (3 Personen)"
[[ $(cut -d';' -f2 gruppe.csv | tail -n +2 | tr -d '\r' | paste -sd' ') == "A B Meier" ]] || fehler "gruppe.csv: $(cat gruppe.csv)"
lauf 0 -q gruppe
[[ -f KELMO-Gruppe.pdf && ! -e gruppe/KELMO-Gruppe.pdf ]] || fehler "kein KELMO-Gruppe.pdf neben dem Ordner"
rm -r gruppe gruppe.csv KELMO-Gruppe.pdf

# --- outputs that cannot or must not be written, at any stage (status 2,
# or 1 when nothing is readable): nothing written, nothing left, every
# earlier output as it was. Each row: the status, part of the message, and
# the arguments with standard output's redirection, run by the shell.
echo "früherer Bericht" >alt.pdf
echo "frühere Tabelle" >alt.csv
cp Meier.dat Meier.kopie
echo "kein Ordner" >datei
mkdir je
cp Meier.dat je/Meier.pdf                          # a data file where a PDF per person would go
# A copy of /dev/full, every write fails; for anybody but root a link to it.
if [[ $(id -u) == 0 ]]; then mknod full c 1 7; else ln -s /dev/full full; fi
vorher=$(ls -A | sort)
zeilen=$(cat <<'ZEILEN'
2|„fehlt/x.pdf“ lässt sich nicht schreiben|--pdf fehlt/x.pdf Meier.dat >aus.txt
2|„Meier.dat/x.pdf“ lässt sich nicht schreiben|--pdf Meier.dat/x.pdf Meier.dat >aus.txt
2|„fehlt/x.csv“ lässt sich nicht schreiben|--pdf alt.pdf --csv fehlt/x.csv Meier.dat >aus.txt
2|„Meier.dat“ ist eine der Datendateien und wird nicht überschrieben.|--pdf Meier.dat Meier.dat >aus.txt
2|„./Meier.kopie“ ist eine der Datendateien|--pdf ./Meier.kopie --csv tabelle2.csv "$ordner/Meier.kopie" >aus.txt
2|sind dieselbe Datei|--pdf gleich.out --csv ./gleich.out Meier.dat >aus.txt
1|keine lesbare Datendatei, nichts geschrieben|--pdf alt.pdf kurz.dat >aus.txt
2|„./full“ lässt sich nicht schreiben: kein Platz mehr auf dem Datenträger|--pdf alt.pdf --csv ./full Meier.dat >aus.txt
2|„datei“ ist kein Ordner.|--pdf alt.pdf --csv alt.csv --je-person datei Meier.dat >aus.txt
2|„je/Meier.pdf“ hat 264 Byte wie eine KELMO-Datendatei|--pdf alt.pdf --csv alt.csv --je-person je Meier.dat >aus.txt
2|Die Standardausgabe führt in die Datendatei „./Meier.kopie“|--ohne-pdf --csv - ./Meier.kopie ./Meier.dat >>Meier.kopie
2|Die Standardausgabe führt in eine Datei von 264 Byte|--pdf alt.pdf --csv - ./Meier.dat 1<>Meier.kopie
2|Nur eine Ausgabe kann auf die Standardausgabe.|--pdf - --csv - Meier.dat >aus.txt
2|Nur eine Ausgabe kann auf die Standardausgabe.|--anonym --schluessel - --ohne-pdf --csv - Meier.dat >aus.txt
2|Nur eine Ausgabe kann auf die Standardausgabe.|--pdf /dev/stdout --csv - Meier.dat >aus.txt
2|Nur eine Ausgabe kann auf die Standardausgabe.|--pdf - --csv /dev/fd/1 Meier.dat >aus.txt
ZEILEN
)
# A descriptor the program opened itself (4: the report's temporary file),
# which the Qt-only build cannot tell from one it was given.
[[ ${KELMO_PLATTFORM:-linux} == qt ]] ||
  zeilen+=$'\n2|„/dev/fd/4“ lässt sich nicht schreiben: kein beim Aufruf zum Schreiben geöffneter Kanal|--pdf alt.pdf --csv /dev/fd/4 Meier.dat >aus.txt'
while IFS='|' read -r erwartet meldung aufruf; do
  status=0
  eval "timeout 60 \"\$programm\" $aufruf" 2>fehler.txt || status=$?
  [[ $status == "$erwartet" ]] || { cat fehler.txt >&2; fehler "Status $status statt $erwartet für: $aufruf"; }
  enthaelt fehler.txt "$meldung"
  [[ $(ls -A | sort) == "$vorher" ]] || fehler "Dateien übrig nach $aufruf: $(diff <(echo "$vorher") <(ls -A | sort))"
  [[ $(cat alt.pdf alt.csv) == $'früherer Bericht\nfrühere Tabelle' ]] || fehler "alt.pdf oder alt.csv verändert: $aufruf"
  cmp -s Meier.dat Meier.kopie || fehler "Meier.kopie verändert: $aufruf"
  cmp -s Meier.dat je/Meier.pdf && [[ $(ls -A je) == Meier.pdf ]] || fehler "in je geschrieben: $aufruf"
done <<<"$zeilen"
# The system refuses the table its name once the report has taken its own
# (strace fails the second rename, which in the Qt-only build is another
# one): the message says what is written. (The leak check of a sanitizer
# build does not work under strace.)
if [[ ${KELMO_PLATTFORM:-linux} != qt ]]; then
  status=0
  ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 strace -f -qq -o /dev/null -e trace=rename -e inject=rename:error=EIO:when=2 \
    "$programm" --pdf alt.pdf --csv alt.csv Meier.dat >aus.txt 2>fehler.txt || status=$?
  [[ $status == 2 ]] || { cat fehler.txt >&2; fehler "Status $status, als die Tabelle ihren Namen nicht bekam"; }
  enthaelt fehler.txt "KELMOBericht: „alt.csv“ lässt sich nicht schreiben: Ein-/Ausgabefehler"
  enthaelt fehler.txt "KELMOBericht: „alt.pdf“ ist ganz geschrieben; sonst ist nichts geschrieben."
  [[ $(head -c 5 alt.pdf) == %PDF- && $(cat alt.csv) == "frühere Tabelle" ]] || fehler "nicht wie gemeldet geschrieben"
  [[ $(ls -A | sort) == "$vorher" ]] || fehler "Dateien übrig: $(diff <(echo "$vorher") <(ls -A | sort))"
  echo "früherer Bericht" >alt.pdf
fi

# --- usage errors ---
lauf 2 --trennzeichen x Meier.dat
enthaelt fehler.txt "Ungültiges Trennzeichen „x“: erlaubt sind ; und ,"
lauf 2 --gibtsnicht Meier.dat
enthaelt fehler.txt "Unbekannte Option 'gibtsnicht'."
lauf 2 --pdf zweimal1.pdf --pdf zweimal2.pdf Meier.dat
enthaelt fehler.txt "--pdf ist mehrfach angegeben"
[[ ! -e zweimal1.pdf && ! -e zweimal2.pdf ]] || fehler "trotz doppelter Option geschrieben"
lauf 0 --help
enthaelt aus.txt "Rückgabewerte:"
# --- what is a data file, read once and read-only ---
mkdir kurs
esc=$'\e[2J\e[Hgefälscht'
cp Meier.dat kurs/Meier.dat
cp Meier.dat "kurs/Dr. Weiß-Öztürk.dat"
cp '=SUMME(1).dat' "kurs/$esc.dat"                  # every answer "fast immer"
head -c 10 Meier.dat >"kurs/$esc-kurz.dat"
head -c 48213 /dev/urandom >kurs/Meier.jpg          # a picture beside the data files
python3 - <<'PY'
from satzdatei import satz
antwort = [(n - 1) % 5 for n in range(1, 55)]
antwort[11] = 7                                     # answer 12: a value no program writes
open('kurs/beschaedigt.dat', 'wb').write(satz(antwort))
PY
chmod 444 kurs/Meier.dat                            # read-only files are read
(cd kurs && lauf 1 --csv ../kurs.csv ./*)
enthaelt fehler.txt "„./Meier.jpg“ ausgelassen: keine KELMO-Datendatei: 48.213 Byte"
enthaelt fehler.txt "„./beschaedigt.dat“ ausgelassen: beschädigt: Antwort 12 hat den Wert 7"
enthaelt fehler.txt "KELMOBericht: Bericht geschrieben: „KELMO-Gruppe.pdf“ (3 Personen)"
# A name never reaches the terminal raw: the escape shows as \e.
enthaelt fehler.txt '„./\e[2J\e[Hgefälscht-kurz.dat“ ausgelassen: keine KELMO-Datendatei: 10 Byte'
if grep -q $'\e' fehler.txt; then fehler "Steuerzeichen auf dem Terminal"; fi
pdftotext -layout kurs/KELMO-Gruppe.pdf kurs.txt
enthaelt kurs.txt "Dr. Weiß-Öztürk"
enthaelt kurs.txt 'gefälscht'
if grep -q $'\e' kurs.txt; then fehler "Steuerzeichen im PDF"; fi
# Run again, from inside the folder and from outside: the earlier report
# among the names is replaced, not read, and no KELMO-Gruppe.pdf.pdf appears.
(cd kurs && lauf 1 -q --csv ../kurs2.csv ./*)
lauf 1 -q ./kurs/*
if grep -F "KELMO-Gruppe.pdf“ ausgelassen" fehler.txt; then fehler "der frühere Bericht gelesen"; fi
[[ -z $(find kurs -name '*.pdf.pdf') ]] || fehler "$(find kurs -name '*.pdf.pdf') geschrieben"
cmp -s kurs.csv kurs2.csv || fehler "die Tabelle des zweiten Laufs weicht ab"
# The group: Meier and Dr. Weiß-Öztürk 53 in category 1, the third 100; the
# picture and the damaged file count nowhere.
enthaelt kurs.txt "3 Personen"
grep -Eq "Ziele und Visionen kreieren +68,7 % +53,0 %" kurs.txt || fehler "Gruppenmittel mit unlesbaren Dateien"
python3 - <<'PY'
import csv, io
zeilen = list(csv.reader(io.StringIO(open('kurs.csv', 'rb').read()[3:].decode('utf-8'), newline=''), delimiter=';'))
assert sorted(z[1] for z in zeilen[1:]) == sorted(['Meier', 'Dr. Weiß-Öztürk', '\\e[2J\\e[Hgefälscht']), zeilen
PY
# The damaged file when asked for: scored as the evaluation does, its bar
# held to 100 %.
lauf 0 -q --beschaedigte-einbeziehen --pdf beschaedigt.pdf kurs/beschaedigt.dat
pdftotext -layout beschaedigt.pdf beschaedigt.txt
enthaelt beschaedigt.txt "ungültiger Wert 7"
if grep -Eq "160 ?%" beschaedigt.txt; then fehler "Balken über 100 %"; fi
grep -Eq "ungültiger Wert 7 +100 %" beschaedigt.txt || fehler "Aussage 12 nicht bei 100 %"
# The same file under other names counts once; the table has one row.
ln -s Meier.dat kurs/verweis.dat
lauf 0 --ohne-pdf --csv einmal.csv kurs/Meier.dat kurs/Meier.dat ./kurs/../kurs/Meier.dat kurs/verweis.dat
enthaelt fehler.txt "KELMOBericht: „./kurs/../kurs/Meier.dat“ ist dieselbe Datei wie „kurs/Meier.dat“ und zählt nur einmal."
[[ $(grep -c "zählt nur einmal" fehler.txt) == 3 ]] || fehler "nicht jede Wiederholung genannt"
enthaelt fehler.txt "Tabelle geschrieben: „einmal.csv“ (1 Person)"
[[ $(grep -c . einmal.csv) == 2 ]] || fehler "einmal.csv: nicht genau eine Person"
# --nur-gruppe with one person: said, and that person's pages written.
lauf 0 --nur-gruppe --pdf eins.pdf Meier.dat
enthaelt fehler.txt "eine Gruppe braucht mindestens zwei Personen"
pdftotext eins.pdf eins.txt
enthaelt eins.txt "54 von 54 Aussagen beantwortet"
# One PDF per person for one person: counted in the singular.
lauf 0 --je-person eins-je Meier.dat
enthaelt fehler.txt "KELMOBericht: Berichte je Person geschrieben: 1 Datei in „eins-je“"
# A read-only file system: the inputs are read all the same.
mkdir nurlesen
if als_root "schreibgeschütztes Dateisystem" && mount --bind -o ro kurs nurlesen 2>/dev/null; then
  status=0
  timeout 60 "$programm" -q --ohne-pdf --csv nurlesen.csv nurlesen/Meier.dat >aus.txt 2>fehler.txt || status=$?
  umount nurlesen
  [[ $status == 0 ]] || { cat fehler.txt >&2; fehler "Status $status auf einem schreibgeschützten Dateisystem"; }
fi

# --- option-shaped names: a data file called --pdf ---
mkdir optionen
cp Meier.dat optionen/--pdf
cp Meier.dat optionen/a.dat
cp Meier.dat optionen/b.dat
# "*" makes the data file a.dat the PDF's name: refused, a.dat untouched.
(cd optionen && lauf 2 *)
enthaelt fehler.txt "KELMOBericht: „a.dat“ hat 264 Byte wie eine KELMO-Datendatei und wird nicht überschrieben."
cmp -s optionen/a.dat Meier.dat || fehler "a.dat überschrieben"
# "./*" keeps every name a file name.
(cd optionen && lauf 0 -q --ohne-pdf --csv ../optionen.csv ./*)
[[ $(grep -c . optionen.csv) == 4 ]] || fehler "optionen.csv: nicht drei Personen"

# --- names: a file name is bytes, every person is called uniquely ---
# Each row: the arguments, and per readable file its name in the table,
# which is also its entry in the outline, on the pages and, with ".pdf" (or
# as the row says), its own file; which file was read is told by its
# answers. No name is shown raw.
mkdir -p namen/a namen/b namen/$'Runde-\xe4'
python3 - "$programm" <<'PY'
import csv, io, json, os, subprocess, sys
from satzdatei import satz
programm = os.fsencode(sys.argv[1])
os.chdir('namen')
kennung = {}
def datei(name):
    # Statements 1 to 3 tell the file: its number in base 5.
    k = len(kennung)
    antwort = [k % 5, k // 5 % 5, k // 25] + [2] * 51
    open(name, 'wb').write(satz(antwort))
    kennung[os.fsencode(name)] = k
for name in [b'M\xfcller.dat', b'M\xfeller.dat', 'M\ufffdller.dat', 'a/Meier.dat', 'b/Meier.dat', 'Meier (1).dat',
             'a\nb.dat', 'ab.dat', 'a b.dat', ' .dat', '(ohne Namen).dat',
             '-platform', '-reverse', '-session', '-style', '-qwindowtitle', '-plugin', '.Meier.dat',
             'a/' + 'L' * 250 + '.dat', 'b/' + 'L' * 250 + '.dat', b'Runde-\xe4/M\xfcller.dat', b'Runde-\xe4/ab.dat',
             'Meier (2).dat']:
    datei(name)
open(b'M\xfc-kurz.dat', 'wb').write(bytes(10))
def gelesene(eingaben):
    # The files named, a folder's data files in the German order of their
    # names (for the folder here the order of their bytes in lower case).
    for e in eingaben:
        e = os.path.normpath(os.fsencode(e))
        if os.path.isdir(e):
            yield from (os.path.join(e, n) for n in sorted(os.listdir(e), key=bytes.lower) if n.endswith(b'.dat'))
        elif e != b'--':
            yield e
faelle = [
    ('kein UTF-8', [b'./M\xfcller.dat', b'./M\xfeller.dat', './M\ufffdller.dat'], ['M\\xFCller', 'M\\xFEller', 'M\ufffdller']),
    ('ein Ordner, kein UTF-8', [b'Runde-\xe4'], ['ab', 'M\\xFCller']),
    ('Qt-Optionen nach --', ['--', '-reverse', '-session', '-style', '-qwindowtitle', '-plugin', '-platform', 'ab.dat'],
     ['-reverse', '-session', '-style', '-qwindowtitle', '-plugin', '-platform', 'ab']),
    ('gleicher Name und ein echtes Meier (1)', ['a/Meier.dat', 'b/Meier.dat', 'Meier (1).dat'],
     ['Meier (2)', 'Meier (3)', 'Meier (1)']),
    ('Steuerzeichen', ['a\nb.dat', 'ab.dat', 'a b.dat'], ['a\\nb', 'ab', 'a b']),
    ('ohne Namen', [' .dat', '(ohne Namen).dat'], ['(ohne Namen) (1)', '(ohne Namen) (2)']),
    # A person's own file is never hidden, and fits into a folder.
    ('Punkt vorn', ['.Meier.dat', 'a/Meier.dat', 'Meier (2).dat'], ['.Meier', 'Meier', 'Meier (2)'],
     ['Meier (3).pdf', 'Meier.pdf', 'Meier (2).pdf']),
    ('lange gleiche Namen', ['a/' + 'L' * 250 + '.dat', 'b/' + 'L' * 250 + '.dat'], ['L' * 250 + ' (1)', 'L' * 250 + ' (2)'],
     ['L' * 232 + '…' + 'L' * 12 + ' (1).pdf', 'L' * 232 + '…' + 'L' * 12 + ' (2).pdf']),
]
for fall, eingaben, namen, *dateien in faelle:
    subprocess.run(['rm', '-rf', 't.csv', 't.pdf', 'je'], check=True)
    lauf = subprocess.run([programm, b'-q', b'--csv', b't.csv', b'--pdf', b't.pdf', b'--je-person', b'je',
                           *map(os.fsencode, eingaben)], capture_output=True, timeout=60)
    assert lauf.returncode == 0, (fall, lauf.returncode, lauf.stderr.decode('utf-8', 'replace'))
    kopf, *zeilen = csv.reader(io.StringIO(open('t.csv', encoding='utf-8-sig').read(), newline=''), delimiter=';')
    a = kopf.index('Aussage 1')
    gelesen = [int(z[a]) - 1 + 5 * (int(z[a + 1]) - 1) + 25 * (int(z[a + 2]) - 1) for z in zeilen]
    assert gelesen == [kennung[d] for d in gelesene(eingaben)], (fall, 'andere Dateien', gelesen)
    # The table guards names that look like formulas.
    assert [z[1] for z in zeilen] == [("'" + n if n[0] in '=+-@' else n) for n in namen], (fall, zeilen)
    gliederung = subprocess.run(['qpdf', '--json=2', '--json-key=outlines', 't.pdf'], capture_output=True, check=True)
    titel = [e['title'] for e in json.loads(gliederung.stdout)['outlines'] if e['title'] != 'Gruppenübersicht']
    assert titel == namen, (fall, titel)
    text = subprocess.run(['pdftotext', '-layout', 't.pdf', '-'], capture_output=True, check=True).stdout.decode()
    # (A name longer than a line is broken on the pages.)
    assert all(n in text for n in namen if len(n) < 60) and '\x1b' not in text, (fall, text)
    # Each person's own file holds that person's pages.
    dateien = dateien[0] if dateien else [n + '.pdf' for n in namen]
    assert sorted(os.listdir(b'je')) == sorted(d.encode() for d in dateien), (fall, os.listdir(b'je'))
    for datei, name in zip(dateien, namen):
        info = subprocess.run(['pdfinfo', os.path.join(b'je', datei.encode())], capture_output=True, check=True)
        assert f'Title:           KELMO-Auswertung: {name}\n' in info.stdout.decode(), (fall, datei, info.stdout)
# Outputs named in bytes that are no UTF-8 are those very files, named
# escaped in the messages. (The Qt-only build writes into no folder whose
# name is no UTF-8: Qt's file classes cannot name it.)
nur_qt = os.environ.get('KELMO_PLATTFORM') == 'qt'
je = [] if nur_qt else [b'--je-person', b'je-\xe4']
lauf = subprocess.run([programm, b'--pdf', b'Ausgabe-\xe4.pdf', b'--csv', b'Tabelle-\xe4.csv', *je,
                       b'./M\xfcller.dat', b'./M\xfc-kurz.dat'], capture_output=True, timeout=60)
meldung = lauf.stderr.decode()
assert lauf.returncode == 1, (lauf.returncode, meldung)
for name in [b'Ausgabe-\xe4.pdf', b'Tabelle-\xe4.csv'] + ([] if nur_qt else [b'je-\xe4/M\\xFCller.pdf']):
    assert os.path.isfile(name), (name, os.listdir(b'.'))
# The coach's key names each file as the table does.
lauf = subprocess.run([programm, b'-q', b'--anonym', b'--schluessel', b'-', b'--ohne-pdf', b'--csv', b't.csv',
                       b'./M\xfcller.dat', b'ab.dat'], capture_output=True, timeout=60)
assert lauf.returncode == 0, lauf.stderr
schluessel = sorted(z[1:] for z in csv.reader(io.StringIO(lauf.stdout.decode(), newline=''), delimiter=';'))
assert schluessel == [['M\\xFCller', './M\\xFCller.dat'], ['Name', 'Datei'], ['ab', 'ab.dat']], schluessel
for text in ['„./M\\xFC-kurz.dat“ ausgelassen: keine KELMO-Datendatei: 10 Byte',
             'Bericht geschrieben: „Ausgabe-\\xE4.pdf“', 'Tabelle geschrieben: „Tabelle-\\xE4.csv“'] + ([] if nur_qt else ['„je-\\xE4“']):
    assert text in meldung, (text, meldung)
PY

# --- streams are written into, never replaced ---
mkfifo rohr.pdf
cat rohr.pdf >aus-rohr.pdf &
lauf 0 -q --pdf rohr.pdf Meier.dat
wait $!
[[ -p rohr.pdf ]] || fehler "FIFO ersetzt"
qpdf --check aus-rohr.pdf >/dev/null || fehler "PDF aus dem FIFO"
if als_root "Gerätedatei" && mknod geraet c 1 3 2>/dev/null; then   # a null device of our own
  lauf 0 -q --pdf geraet Meier.dat
  [[ -c geraet ]] || fehler "Gerätedatei ersetzt"
fi
# Also spelt otherwise, or through a link of one's own.
ln -s /dev/stdout zur-ausgabe
for name in /dev/stdout //dev/stdout ./zur-ausgabe; do
  echo "frühere Zeile" >protokoll.txt
  timeout 60 "$programm" -q --ohne-pdf --csv $name Meier.dat >>protokoll.txt 2>fehler.txt || fehler "--csv $name"
  [[ $(head -n 1 protokoll.txt) == "frühere Zeile" ]] || fehler "$name hat das Protokoll ersetzt"
  [[ $(sed -n 2p protokoll.txt) == Datei\;Name* ]] || fehler "Tabelle nicht angehängt an $name"
done
timeout 60 "$programm" -q --pdf - Meier.dat >standard.pdf 2>fehler.txt || fehler "--pdf -"
qpdf --check standard.pdf >/dev/null || fehler "PDF von der Standardausgabe"
[[ ! -e ./- ]] || fehler "Datei namens - angelegt"
# Started with standard input, output and error closed: no output takes
# their numbers, so no diagnostic lands in the report.
status=0
QT_LOGGING_RULES='*.debug=true' timeout 60 "$programm" --pdf geschlossen.pdf Meier.dat <&- >&- 2>&- || status=$?
[[ $status == 0 ]] || fehler "Status $status mit geschlossenen Standardkanälen"
[[ $(head -c 5 geschlossen.pdf) == "%PDF-" ]] || fehler "geschlossen.pdf beginnt mit: $(head -c 60 geschlossen.pdf)"
qpdf --check geschlossen.pdf >/dev/null || fehler "qpdf --check geschlossen.pdf"
# Standard error's reader gone before the success line: the run still ends
# as it went, not by SIGPIPE.
python3 - "$programm" <<'PY' || fehler "ohne Leser der Fehlerausgabe"
import os, subprocess, sys
leser, schreiber = os.pipe()
os.close(leser)
status = subprocess.run([sys.argv[1], '--pdf', 'ohne-leser.pdf', 'Meier.dat'], stderr=schreiber, timeout=60).returncode
assert status == 0, status
# Standard output's reader gone: said so, in German.
leser, schreiber = os.pipe()
os.close(leser)
lauf = subprocess.run([sys.argv[1], '--pdf', '-', 'Meier.dat'], stdout=schreiber, stderr=subprocess.PIPE, timeout=60)
assert lauf.returncode == 2, lauf
assert 'Die Standardausgabe lässt sich nicht schreiben: der Leser hat die Verbindung beendet' in lauf.stderr.decode(), lauf
PY
qpdf --check ohne-leser.pdf >/dev/null || fehler "qpdf --check ohne-leser.pdf"
# Ctrl+C once the report has its name, while the success line waits for a
# full pipe on standard error: the run ends with the status of what it
# wrote, not with 130, which would say that nothing was written. (The
# Qt-only build ends no wait for a pipe.)
[[ ${KELMO_PLATTFORM:-linux} == qt ]] || python3 - "$programm" <<'PY' || fehler "Strg+C nach dem Schreiben"
import os, signal, subprocess, sys, time
leser, schreiber = os.pipe()
os.set_blocking(schreiber, False)
try:
    while True:
        os.write(schreiber, b'x' * 1024)
except BlockingIOError:
    pass
os.set_blocking(schreiber, True)
lauf = subprocess.Popen([sys.argv[1], '--pdf', 'danach.pdf', 'Meier.dat'], stderr=schreiber)
ende = time.monotonic() + 60
while not open(f'/proc/{lauf.pid}/wchan').read().endswith('pipe_write') and time.monotonic() < ende:
    time.sleep(0.01)
lauf.send_signal(signal.SIGINT)
assert lauf.wait(60) == 0, lauf.returncode
PY
[[ ${KELMO_PLATTFORM:-linux} == qt ]] || qpdf --check danach.pdf >/dev/null || fehler "qpdf --check danach.pdf"

# --- two outputs, one file: refused, also through a link ---
ln -s x.pdf x.csv
lauf 2 --pdf x.pdf --csv x.csv Meier.dat
enthaelt fehler.txt "KELMOBericht: „x.pdf“ und „x.csv“ sind dieselbe Datei; jede Ausgabe braucht eine eigene."
[[ ! -e x.pdf ]] || fehler "x.pdf geschrieben"

# --- a link in a shared sticky folder, put there by another user, as the
# name or as a folder on its way: refused, as the kernel's link protection
# would, and its target untouched ---
mkdir -m 1777 gemeinsam
mkdir opfer
echo "nur für root" >geheim.txt
echo "nur für root" >opfer/wertvoll.txt
if als_root "Verknüpfungen eines anderen Nutzers"; then
  setpriv --reuid=65534 --regid=65534 --clear-groups ln -s "$ordner/geheim.txt" gemeinsam/bericht.pdf
  setpriv --reuid=65534 --regid=65534 --clear-groups ln -s "$ordner/opfer" gemeinsam/ordner
  lauf 2 --pdf gemeinsam/bericht.pdf Meier.dat
  enthaelt fehler.txt "„gemeinsam/bericht.pdf“ führt über eine Verknüpfung in einem gemeinsam beschriebenen Ordner"
  lauf 2 --ohne-pdf --csv gemeinsam/ordner/wertvoll.txt Meier.dat
  enthaelt fehler.txt "„gemeinsam/ordner/wertvoll.txt“ führt über eine Verknüpfung in einem gemeinsam beschriebenen Ordner"
  [[ $(cat geheim.txt opfer/wertvoll.txt) == $'nur für root\nnur für root' ]] || fehler "Ziel der Verknüpfung überschrieben"
fi

# --- a full disk: status 2 with the reason, the earlier files kept ---
mkdir voll
if als_root "volle Platte" && mount -t tmpfs -o size=64k tmpfs voll 2>/dev/null; then
  echo "früherer Bericht" >voll/alt.pdf
  echo "frühere Tabelle" >voll/alt.csv
  dd if=/dev/zero of=voll/fuellung bs=4k 2>/dev/null || true   # up to the last block
  lauf 2 -q --pdf voll/alt.pdf "${daten[@]}"
  enthaelt fehler.txt "KELMOBericht: „voll/alt.pdf“ lässt sich nicht schreiben: kein Platz mehr auf dem Datenträger"
  lauf 2 -q --ohne-pdf --csv voll/alt.csv "${daten[@]}"
  enthaelt fehler.txt "„voll/alt.csv“ lässt sich nicht schreiben: kein Platz mehr auf dem Datenträger"
  # The temporary folder full: said so, and where.
  TMPDIR=$ordner/voll lauf 2 -q --pdf alt.pdf "${daten[@]}"
  enthaelt fehler.txt "Der Ordner für Zwischendateien „$ordner/voll“ (TMPDIR) ist voll (kein Platz mehr auf dem Datenträger)."
  [[ $(cat alt.pdf) == "früherer Bericht" ]] || fehler "alt.pdf verändert"
  # A temporary folder that is not there is named; one whose name is no
  # UTF-8 is the folder named (the Qt-only build writes into none such).
  TMPDIR=$ordner/fehlt-tmp lauf 2 -q --pdf alt.pdf Meier.dat
  enthaelt fehler.txt "Im Ordner für Zwischendateien „$ordner/fehlt-tmp“ (TMPDIR) lässt sich keine anlegen: nicht vorhanden"
  mkdir $'tmp-\xe4'
  [[ ${KELMO_PLATTFORM:-linux} == qt ]] || TMPDIR=$ordner/$'tmp-\xe4' lauf 0 -q --pdf tmp.pdf Meier.dat
  rm -rf voll/runtime-*   # Qt's runtime folder where XDG_RUNTIME_DIR is not set
  inhalt=$(ls -A voll | tr '\n' ' ')
  alt=$(cat voll/alt.pdf voll/alt.csv)
  umount voll
  [[ $inhalt == "alt.csv alt.pdf fuellung " ]] || fehler "auf der vollen Platte übrig: $inhalt"
  [[ $alt == $'früherer Bericht\nfrühere Tabelle' ]] || fehler "frühere Ausgaben verändert"
fi

# --- Ctrl+C and SIGTERM: at any stage, also while waiting for a stream,
# nothing written but what the message names, earlier files kept ---
mkdir viele
python3 - <<'PY'
from satzdatei import satz
inhalt = satz([(n - 1) % 5 for n in range(1, 55)])
for i in range(1500):
    open(f'viele/p{i:04}.dat', 'wb').write(inhalt)
PY
echo "früherer Bericht" >viele.pdf
mkfifo ohne-leser.csv
# Each row: the signal, and when it is sent: after a progress text, while
# the table waits for a FIFO nobody opens ("fifo"), while the report is
# written into a pipe nobody empties ("rohr"), once PDFs per person are
# written ("je"). The progress line needs a terminal, so standard error is
# one. The Qt-only build tells no terminal (no progress line) and ends no
# wait for a stream: skipped there.
[[ ${KELMO_PLATTFORM:-linux} == qt ]] && echo "übersprungen im Qt-only-Bau: Abbruch mitten im Lauf"
for zeile in "INT gelesen" "TERM gelesen" "INT geschrieben" "TERM geschrieben" "INT fifo" "TERM fifo" \
             "TERM rohr" "INT je"; do
  [[ ${KELMO_PLATTFORM:-linux} == qt ]] && break
  read -r signal fall <<<"$zeile"
  rm -rf je-person
  python3 - "$programm" "$signal" "$fall" <<'PY' || fehler "Abbruch mit SIG$signal: $fall"
import fcntl, os, pty, re, select, signal, subprocess, sys, termios, time
programm, name, fall = sys.argv[1:]
herr, knecht = pty.openpty()
dateien = sorted(os.path.join('viele', d) for d in os.listdir('viele'))
argumente = ['--pdf', 'viele.pdf', '--csv', 'viele.csv', *dateien]
ausgabe = subprocess.DEVNULL
if fall == 'fifo':
    argumente[3] = 'ohne-leser.csv'
elif fall == 'rohr':
    leser, ausgabe = os.pipe()
    argumente = ['--nur-gruppe', '--pdf', '-', '--csv', 'viele.csv', *dateien]
elif fall == 'je':
    argumente = ['--nur-gruppe', '--je-person', 'je-person', *argumente[:4], *dateien[:40]]
lauf = subprocess.Popen([programm, *argumente], stdin=subprocess.DEVNULL, stdout=ausgabe, stderr=knecht)
os.close(knecht)
if fall == 'rohr':
    os.close(ausgabe)

def bereit(text):
    """Whether the run has come to the moment the signal is meant for."""
    if fall == 'fifo':
        with open(f'/proc/{lauf.pid}/wchan') as f:
            return f.read() == 'wait_for_partner'
    if fall == 'rohr':
        voll = fcntl.fcntl(leser, 1032)  # F_GETPIPE_SZ
        drin = int.from_bytes(fcntl.ioctl(leser, termios.FIONREAD, b'\0' * 4), 'little')
        return drin >= voll
    if fall == 'je':
        return re.search(r'Berichte je Person: [1-9]', text) is not None
    return fall in text

gelesen, gesendet = b'', False
ende = time.monotonic() + 120
while time.monotonic() < ende:
    offen, _, _ = select.select([herr], [], [], 0.01)
    if offen:
        try:
            stueck = os.read(herr, 4096)
        except OSError:
            stueck = b''
        if not stueck:
            break
        gelesen += stueck
    if not gesendet and bereit(gelesen.decode('utf-8', 'replace')):
        lauf.send_signal(getattr(signal, 'SIG' + name))
        gesendet = True
try:
    status = lauf.wait(60)
except subprocess.TimeoutExpired:
    lauf.kill()
    sys.exit(f'SIG{name} beendet den Lauf nicht')
text = gelesen.decode('utf-8', 'replace')
assert gesendet, text
assert status == 128 + getattr(signal, 'SIG' + name), (status, text)
if fall == 'je':
    # The PDFs per person written before the signal stay, and the message counts them.
    n = len(os.listdir('je-person'))
    wie = 'sind alle 40' if n == 40 else 'ist nur 1 der 40' if n == 1 else f'sind nur {n} der 40'
    assert f'KELMOBericht: abgebrochen; geschrieben {wie} Berichte je Person in „je-person“; sonst ist nichts ' \
           'geschrieben, alle anderen früheren Ausgaben sind unverändert.' in text, text
elif fall == 'rohr':
    assert 'KELMOBericht: abgebrochen; die Standardausgabe hat nur einen Teil bekommen; sonst ist nichts ' \
           'geschrieben' in text, text
else:
    assert 'KELMOBericht: abgebrochen, nichts geschrieben; frühere Ausgaben sind unverändert.' in text, text
PY
  [[ $(cat viele.pdf) == "früherer Bericht" ]] || fehler "viele.pdf verändert"
  [[ ! -e viele.csv ]] || fehler "viele.csv geschrieben"
  [[ -p ohne-leser.csv ]] || fehler "FIFO ersetzt"
done

echo "alles gut"
