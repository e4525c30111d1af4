#!/usr/bin/env bash
# KELMOBericht --vergleich: two rounds of the same people compared, without
# a display; exit status and messages, the PDF read back with poppler and
# qpdf, the table with Python's csv module. Usage: vergleich.sh KELMOBericht
set -euo pipefail
programm=$(realpath "$1")
hier=$(cd "$(dirname "$0")" && pwd)
# The data files' records from tests/support/satzdatei.py.
export PYTHONPATH="$(cd "$(dirname "$0")/../support" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fehler() { echo "FEHLER: $*" >&2; exit 1; }
lauf() {  # ERWARTET ARGUMENTE...: runs the program, stderr into fehler.txt
  local erwartet=$1 status=0
  shift
  timeout 120 "$programm" "$@" >aus.txt 2>fehler.txt || status=$?
  grep -E "runtime error|Sanitizer" fehler.txt >&2 || true
  [[ $status == "$erwartet" ]] || { cat fehler.txt >&2; fehler "Status $status statt $erwartet für: $*"; }
}
enthaelt() { grep -qF -- "$2" "$1" || { cat "$1" >&2; fehler "$1 enthält nicht: $2"; }; }
fehlt() { if grep -qF -- "$2" "$1"; then fehler "$1 enthält: $2"; fi; }

# Meier, worked out by hand: before every answer "manchmal" (60 % in each
# category); after: category 1 all "fast immer" (+40), statement 2 one step
# up (+3), statement 3 one step down (−4), statements 4 and 13 two steps down
# and up (±0), statement 5 unanswered (−10). Schulz: "nur selten" (40 %)
# before, "überwiegend" (80 %) after: +40 everywhere. Alt only before, Neu
# only after.
mkdir vorher nachher vorher/unter
python3 - <<'PY'
from satzdatei import satz
def datei(name, antwort):
    open(name, 'wb').write(satz(antwort))
meier = [2] * 54
for n in (1, 10, 19, 28, 37, 46):
    meier[n - 1] = 4
meier[2 - 1], meier[3 - 1], meier[4 - 1], meier[13 - 1], meier[5 - 1] = 3, 1, 0, 4, -1
datei('vorher/Meier.dat', [2] * 54)
datei('nachher/Meier.dat', meier)
datei('vorher/Schulz.dat', [1] * 54)
datei('nachher/Schulz.dat', [3] * 54)
datei('vorher/Alt.dat', [0] * 54)
datei('nachher/Neu.dat', [0] * 54)
datei('vorher/unter/Neu.dat', [0] * 54)
PY
touch -d '2026-03-02 10:00' vorher/Meier.dat
touch -d '2026-05-20 10:00' nachher/Meier.dat

# --- two folders, one person missing on each side: named, status 1 ---
lauf 1 --vergleich vorher nachher --csv tabelle.csv
enthaelt fehler.txt "KELMOBericht: nur vorher: Alt"
enthaelt fehler.txt "KELMOBericht: nur nachher: Neu"
[[ -f KELMO-Vergleich.pdf ]] || fehler "kein KELMO-Vergleich.pdf neben dem Ordner nachher"
qpdf --check KELMO-Vergleich.pdf >/dev/null || fehler "qpdf --check"
pdftotext -layout KELMO-Vergleich.pdf text.txt
for t in "Gruppe: vorher und nachher" "2 Personen in beiden Runden" \
         "Eine Veränderung um höchstens 3 Prozentpunkte gilt als gleich geblieben." \
         "Meier" "Schulz" "vorher: 02.03.2026" "nachher: 20.05.2026" \
         "Häufiger als vorher" "Seltener als vorher" "manchmal → fast immer" "manchmal → fast nie"; do
  enthaelt text.txt "$t"
done
# The PDF names the people of one round only, as the terminal does.
enthaelt text.txt "Nicht im Vergleich, weil nur in einer Runde: Alt (nur vorher), Neu (nur nachher)."
# Meier's changes with their signs, each beside its category's bars; in
# category 5 he left statement 5 out the second time: not comparable, with
# the reason, instead of a fall of 10 points that is none.
for zeile in "Ziele und Visionen kreieren +\+40$" "^ +\+3$" "Ideen und Informationen sammeln +−4$" \
             "Teilen und gewinnen +±0$" "Prioritäten setzen +vergleichbar$"; do
  grep -Eq -- "$zeile" text.txt || fehler "Zeile fehlt: $zeile"
done
fehlt text.txt "−10"
flach=$(tr -s ' \n' '  ' < text.txt)
enthaelt <(echo "$flach") "Nicht vergleichbar: Prioritäten setzen (vorher 6, nachher 5 von 6 Aussagen beantwortet)."
enthaelt <(echo "$flach") "Gesamt: 60,0 % vorher, 63,2 % nachher; nicht vergleichbar"
# The group, ranked by mean change: category 1 gains 40 for both; in
# category 2 Meier's +3 counts as the same, in category 3 his −4 as worse;
# category 5 is Schulz's alone, and the page says one was left out.
grep -Eq -- "Ziele und Visionen kreieren +50,0 % +90,0 % +\+40,0 +2 +0 +0$" text.txt || fehler "Gruppe Bereich 1"
grep -Eq -- "strukturie.* +50,0 % +71,5 % +\+21,5 +1 +1 +0$" text.txt || fehler "Gruppe Bereich 2"
grep -Eq -- "Ideen und Informationen sammeln +50,0 % +68,0 % +\+18,0 +1 +0 +1$" text.txt || fehler "Gruppe Bereich 3"
grep -Eq -- "Prioritäten setzen +40,0 % +80,0 % +\+40,0 +1 +0 +0$" text.txt || fehler "Gruppe Bereich 5"
enthaelt <(echo "$flach") "weil vorher und nachher nicht dieselben Aussagen beantwortet sind: Prioritäten setzen (1 Person)."
rangfolge=$(grep -E "^ *[^ 0-9].* [45]0,0 % +[0-9,]+ % +[+−±]" text.txt | sed -E 's/^ *([^0-9]*[^ 0-9]) +[45]0,0 %.*/\1/')
[[ $(sed -n 2p <<<"$rangfolge") == "Prioritäten setzen" && $(tail -1 <<<"$rangfolge") == "Ideen und Informationen sammeln" ]] ||
  fehler "Rangfolge: $rangfolge"
# The statements most people moved: both moved 1, 2, 10, 13, 19 (and
# 28, 37, 46 as many) up; statements 3 and 4 went down for Meier.
for t in "Häufiger als vorher 1. Meine Ziele beschreiben stark den beruflichen Bereich. 2 von 2 häufiger" \
         "Ebenso bei 2 Personen: 28, 37, 46" "Seltener als vorher 3." "4. Ich plane pro Woche" \
         "1 von 2 seltener"; do
  enthaelt <(echo "$flach") "$t"
done

python3 - <<'PY'
import csv
with open('tabelle.csv', encoding='utf-8-sig', newline='') as f:
    kopf, *zeilen = list(csv.reader(f, delimiter=';'))
assert len(kopf) == 3 + 27, len(kopf)
assert kopf[:6] == ['Name', 'Datei vorher', 'Datei nachher', 'Ziele und Visionen kreieren vorher (%)',
                    'Ziele und Visionen kreieren nachher (%)', 'Ziele und Visionen kreieren Änderung (Punkte)'], kopf[:6]
assert [z[0] for z in zeilen] == ['Meier', 'Schulz'], zeilen
meier, schulz = zeilen
assert meier[1:3] == ['vorher/Meier.dat', 'nachher/Meier.dat'], meier[1:3]
aenderung = [meier[3 + 3 * k + 2] for k in range(9)]
assert aenderung == ['40', '3', '-4', '0', '', '0', '0', '0', '0'], aenderung  # category 5 not comparable
assert meier[3:6] == ['60', '100', '40'] and schulz[3:6] == ['40', '80', '40'], (meier, schulz)
PY

# --- a table broken over pages keeps three rows at least on each: with the
# seminar's header, the table of who improved reaches the first page's foot;
# no page opens with the note on what the figures leave out ---
lauf 1 -q --titel Seminar --trainer Leitung --vergleich vorher nachher --pdf kopf.pdf
python3 - kopf.pdf <<'PY'
import re, subprocess, sys
seiten = subprocess.run(['pdftotext', '-layout', sys.argv[1], '-'], check=True, capture_output=True,
                        text=True).stdout.split('\f')
kopf = re.compile(r'^ *Bereich +vorher +nachher +Veränderung +besser')
zeile = re.compile(r'^ *[A-Z].* \d+ +\d+ +\d+$')
stuecke = [sum(1 for z in s.splitlines() if zeile.match(z)) for s in seiten if any(kopf.match(z) for z in s.splitlines())]
assert len(stuecke) == 2 and sum(stuecke) == 9 and min(stuecke) >= 3, stuecke
PY
python3 "$hier/../bericht/seitenanfang.py" --kopf "Seminar · Leitung: Leitung" kopf.pdf
# A list of statements keeps three rows with its heading: one person whose
# seven statements up and three down (before: 1-27 only) fill the first page
# but for the first of "Seltener als vorher".
mkdir -p liste/vorher liste/nachher
python3 - <<'PY'
from satzdatei import satz
vorher, nachher = [2] * 27 + [-1] * 27, [2] * 54
for n in (1, 9, 10, 11, 13, 15, 24):
    vorher[n - 1], nachher[n - 1] = 0, 4
for n in (8, 14, 18):
    vorher[n - 1], nachher[n - 1] = 4, 1
open('liste/vorher/Anna.dat', 'wb').write(satz(vorher))
open('liste/nachher/Anna.dat', 'wb').write(satz(nachher))
PY
lauf 0 -q --vergleich liste/vorher/Anna.dat liste/nachher/Anna.dat --pdf liste.pdf
python3 - liste.pdf <<'PY'
import subprocess, sys
seiten = subprocess.run(['pdftotext', '-layout', sys.argv[1], '-'], check=True, capture_output=True,
                        text=True).stdout.split('\f')
# Each heading with the rows below it on its own page.
stuecke = []
for seite in seiten:
    offen = None
    for zeile in seite.splitlines():
        if zeile.strip() in ('Häufiger als vorher', 'Seltener als vorher'):
            offen = [zeile.strip(), 0]
            stuecke.append(offen)
        elif '→' in zeile and offen:
            offen[1] += 1
assert stuecke == [['Häufiger als vorher', 7], ['Seltener als vorher', 3]], stuecke
PY

# --- a figure computed once, rounded once: twelve people whose mean change
# in "Ordnung schaffen" is exactly 69 / 12 = 5.75 points, between means of
# 700 / 12 and 769 / 12, whose floating difference falls just below 5.75:
# the chart and the table both say +5,8 ---
mkdir -p runden/vorher runden/nachher
python3 - <<'PY'
from satzdatei import satz
def datei(name, punkte7):
    antwort = [2] * 54
    for i, n in enumerate((7, 16, 25, 34, 43, 52)):
        antwort[n - 1] = punkte7[i] - 1
    open(name, 'wb').write(satz(antwort))
for i in range(12):
    vorher = [3, 3, 3, 2, 2, 2] if i < 2 else [3] * 6         # 50 % twice, else 60 %
    nachher = [5, 4, 4, 4, 4, 4] if i >= 9 else vorher          # three of them +23 (83 %)
    datei(f'runden/vorher/P{i:02d}.dat', vorher)
    datei(f'runden/nachher/P{i:02d}.dat', nachher)
PY
lauf 0 -q --vergleich runden/vorher runden/nachher --pdf runden.pdf
pdftotext -layout runden.pdf runden.txt
[[ $(grep -cE "Ordnung schaffen .*\+5,8( |$)" runden.txt) == 2 ]] || { grep "Ordnung schaffen" runden.txt >&2; fehler "+5,8 nicht in Bild und Tabelle"; }
fehlt runden.txt "+5,7"

# --- complete questionnaires only: Meier, who left one out, is named and
# not in the group's figures; his pages stay ---
lauf 1 -q --nur-vollstaendige --vergleich vorher nachher --pdf voll.pdf
pdftotext -layout voll.pdf voll.txt
enthaelt voll.txt "1 davon in den Werten der Gruppe (beide Male vollständig ausgefüllt)"
enthaelt voll.txt "Nicht in den Werten der Gruppe (nicht beide Male vollständig ausgefüllt): Meier."
grep -Eq -- "Ziele und Visionen kreieren +40,0 % +80,0 % +\+40,0 +1 +0 +0$" voll.txt || fehler "voll: Bereich 1"
enthaelt voll.txt "vorher: 02.03.2026"

# --- nothing answered in either round is nothing to compare: Leer, who
# answered nothing twice, is left out of every category's figures instead
# of counting as one who stayed the same (Schulz's +40 alone) ---
mkdir -p ohne/vorher ohne/nachher
cp vorher/Schulz.dat ohne/vorher/ && cp nachher/Schulz.dat ohne/nachher/
python3 -c 'from satzdatei import satz; open("ohne/vorher/Leer.dat", "wb").write(satz([-1] * 54, 0, 0))'
cp ohne/vorher/Leer.dat ohne/nachher/
lauf 0 -q --vergleich ohne/vorher ohne/nachher --pdf ohne.pdf
pdftotext -layout ohne.pdf ohne.txt
grep -Eq -- "Ziele und Visionen kreieren +40,0 % +80,0 % +\+40,0 +1 +0 +0$" ohne.txt || fehler "ohne: Bereich 1"
flach=$(tr -s ' \n' '  ' < ohne.txt)
enthaelt <(echo "$flach") "weil vorher und nachher nicht dieselben oder gar keine Aussagen beantwortet sind: in jedem Bereich 1 Person."
enthaelt <(echo "$flach") "Nicht vergleichbar: alle neun Bereiche (vorher und nachher keine Aussage beantwortet)."
fehlt ohne.txt "±0"

# --- one comparison per person: before and after, only that person's pages;
# without --pdf no comparison of the group; anonymous ones as "Person n" ---
rm KELMO-Vergleich.pdf
lauf 1 -q --vergleich vorher nachher --je-person je
[[ $(ls je | paste -sd' ') == "Meier.pdf Schulz.pdf" ]] || fehler "je: $(ls je)"
[[ ! -e KELMO-Vergleich.pdf ]] || fehler "ein Vergleich der Gruppe ohne --pdf"
pdftotext -layout je/Meier.pdf meier.txt
enthaelt meier.txt "vorher: 02.03.2026"
enthaelt meier.txt "manchmal → fast immer"
fehlt meier.txt "Schulz"
fehlt meier.txt "Gruppe: vorher und nachher"
pdfinfo je/Meier.pdf | grep -q "^Title: *KELMO-Vergleich: Meier$" || fehler "Titel von je/Meier.pdf"
lauf 1 -q --anonym --vergleich vorher nachher --je-person je-anonym --pdf je-gruppe.pdf
[[ $(ls je-anonym | paste -sd' ') == "Person 1.pdf Person 2.pdf" ]] || fehler "je-anonym: $(ls je-anonym)"
for n in 1 2; do
  pdfinfo "je-anonym/Person $n.pdf" | grep -q "^Title: *KELMO-Vergleich: Person $n$" || fehler "Titel von Person $n"
  qpdf --qdf --object-streams=disable "je-anonym/Person $n.pdf" roh.pdf
  pdftotext "je-anonym/Person $n.pdf" person.txt
  for datei in roh.pdf person.txt; do
    for geheim in Meier Schulz 02.03.2026; do
      if grep -aqF -- "$geheim" "$datei"; then fehler "Person $n: $datei enthält $geheim"; fi
    done
  done
done

# --- the report's input rules hold: a damaged and a short file are named,
# their pairs left out; anonymous, the others numbered 1 and 2 all the same ---
mkdir -p regeln/vorher regeln/nachher
cp vorher/Meier.dat regeln/vorher/ && cp nachher/Meier.dat regeln/nachher/
cp vorher/Schulz.dat regeln/vorher/Zander.dat && cp nachher/Schulz.dat regeln/nachher/Zander.dat
cp vorher/Schulz.dat regeln/vorher/Kaputt.dat && cp nachher/Schulz.dat regeln/nachher/Kaputt.dat
printf '\x07' | dd of=regeln/vorher/Kaputt.dat bs=1 seek=$((44 + 4 * 11)) conv=notrunc status=none
cp vorher/Schulz.dat regeln/vorher/Kurz.dat && head -c 263 nachher/Schulz.dat > regeln/nachher/Kurz.dat
lauf 1 --vergleich regeln/vorher regeln/nachher --ohne-pdf --csv regeln.csv
enthaelt fehler.txt "„regeln/vorher/Kaputt.dat“"
enthaelt fehler.txt "beschädigt"
enthaelt fehler.txt "„regeln/nachher/Kurz.dat“"
enthaelt fehler.txt "263"
[[ $(cut -d';' -f1 regeln.csv | tail -n +2 | tr -d '\r' | paste -sd' ') == "Meier Zander" ]] || fehler "regeln.csv: $(cat regeln.csv)"
lauf 1 --anonym --vergleich regeln/vorher regeln/nachher --ohne-pdf --csv regeln-anonym.csv
[[ $(cut -d';' -f1 regeln-anonym.csv | tail -n +2 | tr -d '\r' | paste -sd' ') == "Person 1 Person 2" ]] ||
  fehler "regeln-anonym.csv: $(cat regeln-anonym.csv)"

# --- two files: one person, the PDF beside the later file ---
lauf 0 -q --vergleich vorher/Meier.dat nachher/Meier.dat
[[ -f nachher/KELMO-Vergleich.pdf ]] || fehler "kein nachher/KELMO-Vergleich.pdf"
[[ ! -s fehler.txt ]] || fehler "-q schreibt: $(cat fehler.txt)"
pdftotext nachher/KELMO-Vergleich.pdf - | grep -q "Gruppe" && fehler "Gruppenseiten für eine Person"

# --- anonymous: no name, file name or date anywhere; the key names each
# number's person and both files, and that person's figures are the row's ---
lauf 1 -q --anonym --schluessel schluessel.csv --vergleich vorher nachher --pdf anonym.pdf --csv anonym.csv
qpdf --qdf --object-streams=disable anonym.pdf anonym-roh.pdf
pdftotext anonym.pdf anonym.txt
for datei in anonym-roh.pdf anonym.txt anonym.csv; do
  for geheim in Meier Schulz 02.03.2026 .dat; do
    if grep -aqF -- "$geheim" "$datei"; then fehler "$datei enthält $geheim"; fi
  done
done
enthaelt anonym.txt "Person 2"
enthaelt anonym.txt "1 Person nur vorher, 1 Person nur nachher."
fehlt anonym.txt "Alt ("
python3 - <<'PY'
import csv
def tabelle(datei):
    with open(datei, encoding='utf-8-sig', newline='') as f:
        return list(csv.reader(f, delimiter=';'))
kopf, *schluessel = tabelle('schluessel.csv')
assert kopf == ['Person', 'Name', 'Datei vorher', 'Datei nachher'], kopf
assert sorted(z[1:] for z in schluessel) == [['Meier', 'vorher/Meier.dat', 'nachher/Meier.dat'],
                                             ['Schulz', 'vorher/Schulz.dat', 'nachher/Schulz.dat']], schluessel
benannt = {z[0]: z[3:] for z in tabelle('tabelle.csv')[1:]}
for zeile, (nummer, name, *_) in zip(tabelle('anonym.csv')[1:], schluessel):
    assert zeile[0] == nummer and zeile[3:] == benannt[name], (zeile, nummer, name)
PY

# --- one person, anonymous: the real name nowhere, not in the title either ---
lauf 0 -q --anonym --vergleich vorher/Meier.dat nachher/Meier.dat --pdf einer.pdf
pdfinfo einer.pdf > info.txt
enthaelt info.txt "KELMO-Vergleich: Person 1"
qpdf --qdf --object-streams=disable einer.pdf einer-roh.pdf
pdftotext einer.pdf einer.txt
for datei in info.txt einer-roh.pdf einer.txt; do
  if grep -aqF Meier "$datei"; then fehler "$datei enthält Meier"; fi
done

# --- names: files named in bytes that are no UTF-8, or with control and
# direction characters, are paired as themselves; the pages name each file
# without its folder, escaped as in the messages ---
mkdir -p namen/vorher namen/nachher
python3 - <<'PY'
from satzdatei import satz
def datei(name, antwort):
    open(name, 'wb').write(satz([antwort] * 54))
for runde, mehr in ((b'namen/vorher/', 0), (b'namen/nachher/', 2)):
    datei(runde + b'M\xfcller.dat', 1 + mehr)           # +40
    datei(runde + b'M\xfeller.dat', 0 + 2 * mehr)       # +80
    datei(runde + 'Zeile\nzwei\u202edrehen\x1b[2J.dat'.encode(), 2)
datei(b'namen/vorher/Nur-\xe4\x1b[2J.dat', 2)
PY
lauf 1 -q --vergleich namen/vorher namen/nachher --pdf namen.pdf --csv namen.csv
enthaelt fehler.txt 'KELMOBericht: nur vorher: Nur-\xE4\e[2J'
pdftotext -layout namen.pdf namen.txt
for t in 'M\xFCller' 'M\xFEller' '(M\xFCller.dat)' 'Zeile\nzwei\u202Edrehen\e[2J.dat' 'Nur-\xE4\e[2J (nur vorher)'; do
  enthaelt namen.txt "$t"
done
fehlt namen.txt "namen/"
if grep -qP '\e|\x{202E}' namen.txt; then fehler "Steuerzeichen auf den Seiten"; fi
python3 - <<'PY'
import csv
with open('namen.csv', encoding='utf-8-sig', newline='') as f:
    zeilen = list(csv.reader(f, delimiter=';'))[1:]
paare = {z[0]: (z[1], z[2], z[5]) for z in zeilen}
assert paare == {'M\\xFCller': ('namen/vorher/M\\xFCller.dat', 'namen/nachher/M\\xFCller.dat', '40'),
                 'M\\xFEller': ('namen/vorher/M\\xFEller.dat', 'namen/nachher/M\\xFEller.dat', '80'),
                 'Zeile\\nzwei\\u202Edrehen\\e[2J': ('namen/vorher/Zeile\\nzwei\\u202Edrehen\\e[2J.dat',
                                                    'namen/nachher/Zeile\\nzwei\\u202Edrehen\\e[2J.dat', '0')}, paare
PY

# --- usage errors (status 2, nothing written) ---
mkdir leer
touch leer/notiz.txt
vorher=$(ls -A | sort)
lauf 2 --vergleich vorher
enthaelt fehler.txt "--vergleich verlangt zwei Angaben"
lauf 2 --vergleich vorher nachher Meier.dat
enthaelt fehler.txt "--vergleich verlangt zwei Angaben"
lauf 2 --vergleich vorher nachher/Meier.dat
enthaelt fehler.txt "„vorher“ ist ein Ordner, „nachher/Meier.dat“ nicht"
lauf 2 --vergleich vorher leer
enthaelt fehler.txt "Im Ordner „leer“ liegt keine Datendatei (*.dat)."
lauf 2 --vergleich vorher ./vorher/
enthaelt fehler.txt "sind derselbe Ordner"
# Outputs as the report's: the table fails (a copy of /dev/full), so the
# earlier PDF stays; standard output into one of the inputs is refused.
echo "früherer Vergleich" >alt.pdf
# (For anybody but root, who may make no device, a link to /dev/full.)
if [[ $(id -u) == 0 ]]; then mknod full c 1 7; else ln -s /dev/full full; fi
cp nachher/Meier.dat meier.kopie
vorher=$(ls -A | sort)
lauf 2 --vergleich vorher nachher --pdf alt.pdf --csv ./full
enthaelt fehler.txt "„./full“ lässt sich nicht schreiben: kein Platz mehr auf dem Datenträger"
[[ $(cat alt.pdf) == "früherer Vergleich" ]] || fehler "alt.pdf verändert, obwohl die Tabelle scheiterte"
status=0
timeout 120 "$programm" --vergleich vorher nachher --pdf alt.pdf --csv - >>nachher/Meier.dat 2>fehler.txt || status=$?
[[ $status == 2 ]] || fehler "Status $status für die Standardausgabe in eine Eingabe"
enthaelt fehler.txt "Die Standardausgabe führt in die Datendatei „nachher/Meier.dat“"
[[ $(cat alt.pdf) == "früherer Vergleich" ]] || fehler "alt.pdf verändert"
cmp -s nachher/Meier.dat meier.kopie || fehler "nachher/Meier.dat verändert"
[[ $(ls -A | sort) == "$vorher" ]] || fehler "Dateien übrig: $(diff <(echo "$vorher") <(ls -A | sort))"
echo "alles gut"
