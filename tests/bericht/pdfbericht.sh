#!/usr/bin/env bash
# The report's PDF read back by poppler and qpdf: strengths and fields of
# three hand-computed people, the ranking of their group, the outline with
# each person on an odd page, language and metadata, and an anonymous
# report and table without a trace of names, file names or file dates.
# Usage: pdfbericht.sh KELMOBericht
set -euo pipefail
programm=$1
hier=$(cd "$(dirname "$0")" && pwd)
# The data files' records from tests/support/satzdatei.py.
export PYTHONPATH="$hier/../support${PYTHONPATH:+:$PYTHONPATH}"
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Xaver: category k answered the same throughout (100, 80, 60, 40, 20, 100,
# 20, 60, 40 %). Yvonne: "manchmal" everywhere but statements 1 and 10
# ("fast immer") and 19 ("fast nie"): 66 % in category 1, 60 % elsewhere.
# Wiebke: "überwiegend" for statements 1-27 only: 40 % everywhere.
mkdir kurs
python3 - <<'PY'
from satzdatei import satz
def datei(name, antwort):
    open(f'kurs/{name}.dat', 'wb').write(satz(antwort))
stufe = {1: 4, 2: 3, 3: 2, 4: 1, 5: 0, 6: 4, 7: 0, 8: 2, 9: 1}
datei('Xaver Quendt', [stufe[(n - 1) % 9 + 1] for n in range(1, 55)])
yvonne = [2] * 54
yvonne[0] = yvonne[9] = 4
yvonne[18] = 0
datei('Yvonne Zirbel', yvonne)
datei('Wiebke Öhlund', [3 if n <= 27 else -1 for n in range(1, 55)])
PY
touch -d '2024-02-29 11:00' kurs/*.dat

"$programm" -q --pdf gruppe.pdf kurs/*.dat
qpdf --check gruppe.pdf >/dev/null

python3 - gruppe.pdf <<'PY'
import json, re, statistics, subprocess, sys
pdf = sys.argv[1]

def text(erste, letzte):
    return subprocess.run(['pdftotext', '-layout', '-f', str(erste), '-l', str(letzte), pdf, '-'],
                          check=True, capture_output=True, text=True).stdout.replace('\f', '\n')

daten = json.loads(subprocess.run(['qpdf', '--json=2', pdf], check=True, capture_output=True).stdout)
seiten = len(daten['pages'])

# Outline: the group with its parts, open so they show at once, then each
# person on an odd page.
gliederung = [(e['title'], e['destpageposfrom1'], [k['title'] for k in e['kids']]) for e in daten['outlines']]
assert daten['outlines'][0]['open'], daten['outlines'][0]
assert [g[0] for g in gliederung] == ['Gruppenübersicht', 'Wiebke Öhlund', 'Xaver Quendt', 'Yvonne Zirbel'], gliederung
assert gliederung[0][1] == 1 and gliederung[0][2] == [
    'Rangfolge der Bereiche', 'Wer steht wo', 'Aussagen, die viele niedrig beantworten',
    'Antworten je Aussage', 'Personen in diesem Bericht'], gliederung[0]
assert all(g[1] % 2 == 1 for g in gliederung), gliederung

# Language on the document catalog.
objekte = daten['qpdf'][1]
wurzel = objekte['trailer']['value']['/Root']
assert objekte['obj:' + wurzel]['value']['/Lang'] == 'u:de-DE', objekte['obj:' + wurzel]['value']

# Strengths and fields: the categories in order with their percentages, and
# the statements listed below each; never a category in both lists.
def auswahl(abschnitt):
    baender = re.findall(r'^ *(\d) +(\S.*?\S) {2,}(?:\d von 6 beantwortet · )?(\d+) %$', abschnitt, re.M)
    return [(int(k), int(p)) for k, _, p in baender], [int(n) for n in re.findall(r'^ *(\d+)\. ', abschnitt, re.M)]

def person(i):
    anfang = gliederung[i][1]
    ende = gliederung[i + 1][1] - 1 if i + 1 < len(gliederung) else seiten
    return text(anfang, ende), text(anfang, anfang)

def listen(t):
    staerken = t[t.index('Ihre Stärken'):t.index('Ihre Entwicklungsfelder')]
    # The fields end where the worksheet naming them again begins.
    felder = t[t.index('Ihre Entwicklungsfelder'):t.index('Meine nächsten Schritte')]
    return auswahl(staerken), auswahl(felder), ' '.join(felder.split())

def aussagen(*bereiche, auswahl=None):
    return [n for k in bereiche for n in range(k, 55, 9) if auswahl is None or n in auswahl]

# On each person's first page: how to read the scale, the overall value.
for i, gesamt in ((1, '40,0'), (2, '57,8'), (3, '60,7')):
    erste = ' '.join(person(i)[1].split())
    assert 'So sind die Werte zu lesen: Jede Antwort zählt 1 Punkt („fast nie“) bis 5 Punkte („fast immer“)' in erste, erste
    assert f'Gesamtwert: {gesamt} % (Mittelwert der neun Bereiche)' in erste, (gesamt, erste)

# Wiebke: 40 % everywhere from 27 of 54 answers: each bar says how many of
# its statements were answered, and equal values make neither list.
t, erste = person(1)
assert '27 von 54 Aussagen beantwortet' in t
assert len(re.findall(r'^ *Ziele und Visionen kreieren +40 % +3 von 6 beantwortet$', erste, re.M)) == 1, erste
assert len(re.findall(r'3 von 6 beantwortet$', erste, re.M)) == 9, erste
flach = ' '.join(t.split())
assert 'Ihre Stärken und Entwicklungsfelder Alle neun Bereiche haben denselben Wert (40 %): Ihre Antworten heben ' \
       'keinen Bereich als Stärke oder als Entwicklungsfeld hervor.' in flach, flach
assert 'Ihre Entwicklungsfelder' not in flach
# Xaver: ties by the lower category number; category 9, as low as the last
# field, is named beside the list.
staerken, felder, felderText = listen(person(2)[0])
assert staerken == ([(1, 100), (6, 100), (2, 80)], aussagen(1, 6, 2)), staerken
assert felder == ([(5, 20), (7, 20), (4, 40)], aussagen(5, 7, 4)), felder
assert 'Ebenso niedrig (40 %): 9 Initiative ergreifen.' in felderText, felderText
# Yvonne: 66 % in category 1, 60 % in the eight others, which stand in
# neither list; the sentence says so under the fields' heading.
staerken, felder, felderText = listen(person(3)[0])
assert staerken == ([(1, 66)], [1, 10]), staerken
assert felder == ([], []), felder
assert 'Acht Bereiche haben denselben Wert (60 %) und zählen darum weder zu den Stärken noch zu den ' \
       'Entwicklungsfeldern.' in felderText, felderText
assert 'keine Antwort' in text(gliederung[1][1], gliederung[2][1] - 1)

# The group's ranking: lowest mean first (ties: lower number), with mean,
# median and the middle half as spreadsheets compute quartiles.
werte = {1: [40, 100, 66], 2: [40, 80, 60], 3: [40, 60, 60], 4: [40, 40, 60], 5: [40, 20, 60],
         6: [40, 100, 60], 7: [40, 20, 60], 8: [40, 60, 60], 9: [40, 40, 60]}
namen = {1: 'Ziele und Visionen kreieren', 2: 'Ergebnisse und Erwartungen strukturieren',
         3: 'Ideen und Informationen sammeln', 4: 'Teilen und gewinnen', 5: 'Prioritäten setzen',
         6: 'Routineaufgaben einbauen', 7: 'Ordnung schaffen', 8: 'Freude und Freunde gewinnen',
         9: 'Initiative ergreifen'}
deutsch = lambda x: f'{x:.1f}'.replace('.', ',')
reihe = sorted(werte, key=lambda k: (statistics.mean(werte[k]), k))
t = text(1, gliederung[1][1] - 1)
rang = t[t.index('Rangfolge der Bereiche'):t.index('Wer steht wo')]
anfang = {1: 'Ziele und', 2: 'Ergebnisse und', 3: 'Ideen und', 4: 'Teilen und', 5: 'Prioritäten',
          6: 'Routineaufgaben', 7: 'Ordnung', 8: 'Freude und', 9: 'Initiative'}
assert sorted(werte, key=lambda k: rang.index(anfang[k])) == reihe, rang
stelle = 0
for k in reihe:
    q1, median, q3 = statistics.quantiles(werte[k], n=4, method='inclusive')
    zeile = f'{deutsch(statistics.mean(werte[k]))} % +{deutsch(median)} % +{deutsch(q1)}–{deutsch(q3)} %'
    treffer = re.compile(zeile).search(rang, stelle)
    assert treffer, (k, zeile, rang[stelle:])
    stelle = treffer.end()
assert '27 von 54 beantwortet' in t and '3 Personen' in t
assert '1 davon mit unvollständigem Fragebogen (in der Personenliste markiert)' in t, t
erste = ' '.join(text(1, 1).split())
assert 'So sind die Werte zu lesen:' in erste and 'Die Werte der Gruppe sind Mittelwerte der Personen.' in erste, erste

# Who stands where: the overall value beside the nine (the group's: 1426 / 27),
# rows by name, the mark of an incomplete questionnaire explained.
wo = t[t.index('Wer steht wo'):t.index('Aussagen, die viele niedrig beantworten')]
assert re.search(r'^ *Mittelwert der Gruppe +68,7 +[\d, ]+ 52,8$', wo, re.M), wo
assert re.search(r'^ *Xaver Quendt +100 +80 +60 +40 +20 +100 +20 +60 +40 +57,8$', wo, re.M), wo
assert re.findall(r'^ *(Wiebke|Xaver|Yvonne)', wo, re.M) == ['Wiebke', 'Xaver', 'Yvonne'], wo
assert 'Wiebke Öhlund *' in wo and '* nicht alle Aussagen beantwortet' in wo, wo
# 25 statements share the same low count: ten listed, the rest named.
niedrig = ' '.join(t[t.index('Aussagen, die viele niedrig beantworten'):].split())
assert 'Ebenso 33,3 %: 23, 25, 27, 31, 32, 34, 36, 40, 41, 43, 45, 49, 50, 52, 54' in niedrig, niedrig
# The answers per statement as shares to one decimal, as every share of the
# report: 1 of 3 is 33,3 %, never 33 %.
je = t[t.index('Antworten je Aussage'):t.index('Personen in diesem Bericht')]
assert '33,3 %' in je and not re.search(r'(?<![\d,])\d+ %', je), je
PY

# The heads of who stands where stand upright in type a projector shows
# (the words' boxes as wide as 9 pt type is high, not 5 pt as once).
pdftotext -f 1 -l 1 -bbox gruppe.pdf kopf.html
python3 - kopf.html <<'PY'
import re, sys
woerter = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                     open(sys.argv[1], encoding='utf-8').read())
aufrecht = {w: float(x1) - float(x0) for x0, y0, x1, y1, w in woerter if float(y1) - float(y0) > 2 * (float(x1) - float(x0))}
for wort in ('Gesamt', 'Prioritäten', 'strukturieren'):
    assert wort in aufrecht and aufrecht[wort] >= 9.5, (wort, aufrecht)
PY

# The rows by the overall value and by the weakest category, lowest first,
# whatever the order of the inputs.
for sortierung in gesamt schwaechster; do
  "$programm" -q --nur-gruppe --sortierung $sortierung --pdf sortiert.pdf kurs/Yvonne*.dat kurs/Xaver*.dat kurs/Wiebke*.dat
  pdftotext -layout sortiert.pdf - | grep -oE '^ *(Wiebke|Xaver|Yvonne)' | tr -d ' ' | paste -sd' ' > reihe.txt
  case $sortierung in
    gesamt) erwartet="Wiebke Xaver Yvonne" ;;
    schwaechster) erwartet="Xaver Wiebke Yvonne" ;;
  esac
  [[ $(cat reihe.txt) == "$erwartet" ]] || { echo "FEHLER: --sortierung $sortierung: $(cat reihe.txt)" >&2; exit 1; }
done

# Metadata as a PDF reader shows it.
pdfinfo gruppe.pdf > info.txt
for zeile in "Title: *KELMO-Gruppenauswertung \(3 Personen\)" "Author: *KELMOBericht" \
             "Subject: *Selbsteinschätzung Ziel- und Zeitmanagement" "CreationDate: *[A-Z]"; do
  grep -Eq "^$zeile" info.txt || { cat info.txt >&2; echo "FEHLER: $zeile" >&2; exit 1; }
done
# The creation date is the time in UTC, labelled so, in any time zone
# (here five hours east of UTC).
TZ=KLM-5 "$programm" -q --pdf zeit.pdf "kurs/Xaver Quendt.dat"
python3 - zeit.pdf <<'PY'
import datetime, json, subprocess, sys
objekte = json.loads(subprocess.run(['qpdf', '--json=2', '--json-key=qpdf', sys.argv[1]], check=True,
                                    capture_output=True).stdout)['qpdf'][1]
datum = objekte['obj:' + objekte['trailer']['value']['/Info']]['value']['/CreationDate']
assert datum.startswith('u:D:') and datum.endswith("+00'00'"), datum
erstellt = datetime.datetime.strptime(datum[4:18], '%Y%m%d%H%M%S').replace(tzinfo=datetime.timezone.utc)
abstand = datetime.datetime.now(datetime.timezone.utc) - erstellt
assert datetime.timedelta(0) <= abstand < datetime.timedelta(minutes=30), (datum, abstand)
PY

# Complete questionnaires only: Wiebke named, left out of the figures (the
# ranking's first category is then from Xaver and Yvonne alone).
# The title and page 1 count the same people, and no row is marked.
"$programm" -q --nur-vollstaendige --nur-gruppe --pdf voll.pdf kurs/*.dat
pdftotext -layout voll.pdf voll.txt
grep -q "Nicht in den Werten der Gruppe (unvollständig ausgefüllt): Wiebke Öhlund." voll.txt
grep -q "^3 Personen · erstellt am" voll.txt
grep -q "^2 davon in den Werten der Gruppe (nur vollständig ausgefüllte Fragebögen)" voll.txt
pdfinfo voll.pdf | grep -q "^Title: *KELMO-Gruppenauswertung (3 Personen)$"
if grep -q "nicht alle Aussagen beantwortet" voll.txt; then echo "FEHLER: Legende ohne markierte Zeile" >&2; exit 1; fi
# Wiebke, left out, is no incomplete questionnaire among the figures.
if grep -q "mit unvollständigem Fragebogen" voll.txt; then echo "FEHLER: Ausgelassene als unvollständig gezählt" >&2; exit 1; fi
grep -Eq "Prioritäten setzen +40,0 % +40,0 % +30,0–50,0 %" voll.txt

# Anonymous: "Person n" everywhere, nothing of the names, files or dates;
# numbered in a random order, never that of the inputs, 1 to 3 without a
# gap where an unreadable file was; the key, a file of its own, maps every
# number to its name and file.
"$programm" -q --ohne-pdf --csv benannt.csv kurs/*.dat
head -c 10 "kurs/Xaver Quendt.dat" > kaputt.dat
status=0
"$programm" -q --anonym --schluessel schluessel.csv --pdf anonym.pdf --csv anonym.csv \
  "kurs/Wiebke Öhlund.dat" kaputt.dat "kurs/Xaver Quendt.dat" "kurs/Yvonne Zirbel.dat" || status=$?
[[ $status == 1 ]] || { echo "FEHLER: Status $status mit einer unlesbaren Datei" >&2; exit 1; }
qpdf --qdf --object-streams=disable anonym.pdf offen.pdf
pdftotext anonym.pdf anonym.txt
grep -q "Person 3" anonym.txt
if grep -q "Person 4" anonym.txt; then echo "FEHLER: Person 4 bei drei lesbaren Dateien" >&2; exit 1; fi
python3 - offen.pdf anonym.txt anonym.csv <<'PY'
import csv, sys
spuren = ['Xaver', 'Quendt', 'Yvonne', 'Zirbel', 'Wiebke', 'Öhlund', 'hlund', '.dat', 'kurs', '29.02.2024', '2024-02-29', '20240229']
for datei in sys.argv[1:]:
    inhalt = open(datei, 'rb').read()
    for s in spuren:
        for kodiert in (s.encode('utf-8'), s.encode('utf-16-be'), s.encode('latin-1', 'ignore')):
            assert kodiert not in inhalt, (datei, s)
def tabelle(datei):
    with open(datei, encoding='utf-8-sig', newline='') as f:
        return list(csv.reader(f, delimiter=';'))
zeilen = tabelle(sys.argv[3])
assert [z[:2] for z in zeilen[1:]] == [['', 'Person 1'], ['', 'Person 2'], ['', 'Person 3']], zeilen
kopf, *schluessel = tabelle('schluessel.csv')
assert kopf == ['Person', 'Name', 'Datei'], kopf
eingaben = ['Wiebke Öhlund', 'Xaver Quendt', 'Yvonne Zirbel']
assert [z[0] for z in schluessel] == ['Person 1', 'Person 2', 'Person 3'], schluessel
assert sorted(z[1] for z in schluessel) == eingaben and all(z[2] == f'kurs/{z[1]}.dat' for z in schluessel), schluessel
assert [z[1] for z in schluessel] != eingaben, schluessel
# Each number stands for the person the key names: the same figures.
benannt = {z[1]: z[2:] for z in tabelle('benannt.csv')[1:]}
for zeile, (nummer, name, _) in zip(zeilen[1:], schluessel):
    assert zeile[2:] == benannt[name], (nummer, name)
PY
# The key goes with --anonym only, and never where another output goes.
status=0
"$programm" -q --schluessel schluessel2.csv --pdf x.pdf kurs/*.dat 2> fehler.txt || status=$?
[[ $status == 2 ]] && grep -q "schluessel gilt nur mit --anonym" fehler.txt || { cat fehler.txt >&2; exit 1; }
status=0
"$programm" -q --anonym --schluessel anonym.pdf --pdf anonym.pdf kurs/*.dat 2> fehler.txt || status=$?
[[ $status == 2 ]] && grep -q "sind dieselbe Datei; jede Ausgabe braucht eine eigene" fehler.txt || { cat fehler.txt >&2; exit 1; }
[[ ! -e x.pdf && ! -e schluessel2.csv ]] || { echo "FEHLER: geschrieben trotz Fehler" >&2; exit 1; }
qpdf --json=2 --json-key=outlines anonym.pdf > gliederung.json
grep -q '"title": "Person 3"' gliederung.json
# One file per person: "<Name>.pdf" in the folder, each only that person's
# pages with the outline entry on page 1; anonymous ones named "Person n".
"$programm" -q --je-person je kurs/*.dat
[[ ! -e kurs/KELMO-Gruppe.pdf ]] || { echo "FEHLER: gemeinsamer Bericht ohne --pdf" >&2; exit 1; }
pdfinfo "je/Xaver Quendt.pdf" | grep -q "^Title: *KELMO-Auswertung: Xaver Quendt$"
"$programm" -q --anonym --je-person anonym kurs/*.dat
ls anonym > liste.txt
diff liste.txt - <<<$'Person 1.pdf\nPerson 2.pdf\nPerson 3.pdf'
for n in 1 2 3; do
  qpdf --json=2 --json-key=outlines "anonym/Person $n.pdf" > eintrag.json
  python3 -c 'import json, sys; e = json.load(open("eintrag.json"))["outlines"]
assert [(x["title"], x["destpageposfrom1"]) for x in e] == [(sys.argv[1], 1)], e' "Person $n"
  pdftotext "anonym/Person $n.pdf" person.txt
  if grep -qE "Xaver|Yvonne|Wiebke|29.02.2024" person.txt; then echo "FEHLER: Name in Person $n.pdf" >&2; exit 1; fi
done
# A data file where a person's report would go: refused, none written.
mkdir halb
cp "kurs/Xaver Quendt.dat" "halb/Person 2.pdf"
status=0
"$programm" -q --anonym --je-person halb kurs/*.dat 2> fehler.txt || status=$?
[[ $status == 2 ]] || { echo "FEHLER: Status $status" >&2; exit 1; }
grep -q "Person 2.pdf“ hat 264 Byte" fehler.txt
[[ ! -e "halb/Person 1.pdf" ]] || { echo "FEHLER: halb/Person 1.pdf geschrieben" >&2; exit 1; }

# More than 40 people: the table of who is weak where starts on a page of
# its own and goes on over pages, each with its header and the group's mean
# row, 40 people at most a page. Exactly 40 follow the ranking on its page.
mkdir gross vierzig
python3 - <<'PY'
from satzdatei import satz
for i in range(45):
    open(f'gross/{i:02d}.dat', 'wb').write(satz([(i + n) % 5 for n in range(54)]))
PY
cp gross/{0,1,2}?.dat gross/3?.dat vierzig/
mkdir einundvierzig
cp vierzig/*.dat gross/40.dat einundvierzig/
"$programm" -q --anonym --nur-gruppe --pdf gross.pdf gross/*.dat
"$programm" -q --anonym --nur-gruppe --pdf vierzig.pdf vierzig/*.dat
"$programm" -q --anonym --nur-gruppe --pdf einundvierzig.pdf einundvierzig/*.dat
python3 - gross.pdf vierzig.pdf einundvierzig.pdf <<'PY'
import re, subprocess, sys
def tabelle(pdf):
    seiten = subprocess.run(['pdftotext', '-layout', pdf, '-'], check=True, capture_output=True,
                            text=True).stdout.split('\f')
    rang = next(i for i, s in enumerate(seiten) if 'Rangfolge der Bereiche' in s)
    erste = next(i for i, s in enumerate(seiten) if re.search(r'^ *Wer steht wo$', s, re.M))
    tabelle = [s for s in seiten if re.search(r'^ *Mittelwert der Gruppe +\d', s, re.M)]
    return rang, erste, [re.findall(r'^ *Person (\d+) +\d', s, re.M) for s in tabelle]
rang, erste, zeilen = tabelle(sys.argv[1])
assert erste > rang, (rang, erste)
assert zeilen == [[str(n) for n in range(1, 41)], ['41', '42', '43', '44', '45']], zeilen
rang, erste, zeilen = tabelle(sys.argv[2])
assert erste == rang, (rang, erste)
assert sum(zeilen, []) == [str(n) for n in range(1, 41)], zeilen
# 41: never a lone row on the last page; the page before gives it two more.
rang, erste, zeilen = tabelle(sys.argv[3])
assert zeilen == [[str(n) for n in range(1, 39)], ['39', '40', '41']], zeilen
PY
# Long names that begin alike: never cut, in the table of who stands where,
# the list of people, the person's pages and the comparison, so two people
# never look alike; no word on any page runs into another.
mkdir lang spaeter
for name in "Dr. Franziska Meyer-Oberländer-Schwarzenbach" "Hans-Peter Meyer-Oberländer von Hohenstein" \
            "Hans-Peter Meyer-Oberländer von Hohenfels"; do
  cp "kurs/Xaver Quendt.dat" "lang/$name.dat"
  cp "kurs/Yvonne Zirbel.dat" "spaeter/$name.dat"
done
"$programm" -q --pdf lang.pdf lang/*.dat
"$programm" -q --vergleich lang spaeter --pdf langvergleich.pdf
python3 - lang.pdf langvergleich.pdf <<'PY'
import re, subprocess, sys
namen = ('Dr. Franziska Meyer-Oberländer-Schwarzenbach', 'Hans-Peter Meyer-Oberländer von Hohenstein',
         'Hans-Peter Meyer-Oberländer von Hohenfels')
for pdf, stellen in ((sys.argv[1], ('Wer steht wo', 'Personen in diesem Bericht', 'Ihre Werte')),
                     (sys.argv[2], ('Personen in diesem Vergleich', 'KELMO-Vergleich vorher'))):
    seiten = subprocess.run(['pdftotext', '-raw', pdf, '-'], check=True, capture_output=True, text=True).stdout.split('\f')
    for stelle in stellen:
        # A wrapped name reads whole once its lines are joined.
        text = '\n'.join(s for s in seiten if stelle in s)
        text = re.sub(r'-\n', '-', text).replace('\n', ' ')
        for name in namen:
            assert name in text, (pdf, stelle, name)
        assert '…' not in text, (pdf, stelle)
PY
python3 "$hier/ueberlappung.py" gruppe.pdf voll.pdf anonym.pdf gross.pdf vierzig.pdf lang.pdf langvergleich.pdf
# A note on what stands above it never opens a page alone: here three
# strengths of one statement each (20, 4 and 8 "fast immer", the rest "nur
# selten") end at the first page's foot, and category 9, as high, is named
# below them ("Ebenso hoch (50 %): 9 Initiative ergreifen.").
python3 - <<'PY'
from satzdatei import satz
antwort = [1] * 54
for n in (20, 4, 8, 18):
    antwort[n - 1] = 4
open('ebenso.dat', 'wb').write(satz(antwort))
PY
"$programm" -q --pdf ebenso.pdf ebenso.dat
pdftotext ebenso.pdf ebenso.txt
grep -q "Ebenso hoch (50 %): 9 Initiative ergreifen." ebenso.txt
python3 "$hier/seitenanfang.py" gruppe.pdf voll.pdf anonym.pdf lang.pdf langvergleich.pdf ebenso.pdf
# Unanswered statements are no evidence of a weakness. Lea answered nothing,
# Lutz none of categories 2 and 5 (the rest 100, 80, 60, 40, 60, 80, 60 %),
# Tina three of category 3, "fast immer" (50 %), and "manchmal" elsewhere.
mkdir luecken
python3 - <<'PY'
from satzdatei import satz
open('luecken/Lea Leer.dat', 'wb').write(satz([-1] * 54, 0, 0))
stufe = {1: 4, 2: -1, 3: 3, 4: 2, 5: -1, 6: 1, 7: 2, 8: 3, 9: 2}
open('luecken/Lutz Lücke.dat', 'wb').write(satz([stufe[(n - 1) % 9 + 1] for n in range(1, 55)]))
tina = [2] * 54
tina[0] = 4
for i, n in enumerate(range(3, 55, 9)):
    tina[n - 1] = 4 if i < 3 else -1
open('luecken/Tina Teil.dat', 'wb').write(satz(tina))
PY
"$programm" -q --pdf luecken.pdf luecken/*.dat
python3 - luecken.pdf <<'PY'
import json, re, subprocess, sys
pdf = sys.argv[1]
gliederung = [(e['title'], e['destpageposfrom1']) for e in json.loads(subprocess.run(
    ['qpdf', '--json=2', '--json-key=outlines', pdf], check=True, capture_output=True).stdout)['outlines']]
seiten = subprocess.run(['pdftotext', '-layout', pdf, '-'], check=True, capture_output=True,
                        text=True).stdout.split('\f')
def person(name):
    i = [g[0] for g in gliederung].index(name)
    ende = gliederung[i + 1][1] - 1 if i + 1 < len(gliederung) else len(seiten)
    return '\n'.join(seiten[gliederung[i][1] - 1:ende])
def flach(t):
    return ' '.join(t.split())
def baender(t):
    return [int(k) for k in re.findall(r'^ *(\d) +\S.*?\S {2,}(?:\d von 6 beantwortet · )?\d+ %$', t, re.M)]
# Lea: said plainly, not "all nine have the same value (0 %)".
lea = flach(person('Lea Leer'))
assert 'Ihre Stärken und Entwicklungsfelder Keine der 54 Aussagen ist beantwortet: Ohne Antworten zeigt die ' \
       'Auswertung weder Stärken noch Entwicklungsfelder.' in lea, lea
assert 'denselben Wert' not in lea and 'Ihre Entwicklungsfelder' not in lea, lea
# Lutz: the fields are the lowest answered categories; 2 and 5 are named as
# neither, on the fields' page and on the worksheet.
lutz = person('Lutz Lücke')
felder = lutz[lutz.index('Ihre Entwicklungsfelder'):lutz.index('Meine nächsten Schritte')]
schritte = lutz[lutz.index('Meine nächsten Schritte'):lutz.index('Ihre Antworten im Einzelnen')]
satz = ('Weder Stärke noch Entwicklungsfeld, weil keine ihrer Aussagen beantwortet ist: 2 Ergebnisse und '
        'Erwartungen strukturieren, 5 Prioritäten setzen.')
for teil in (felder, schritte):
    assert baender(teil) == [6, 4, 7], (baender(teil), teil)
    assert satz in flach(teil), teil
# Tina: category 3 is low for want of answers; its band and the line below
# its statements say so.
tina = person('Tina Teil')
felder = tina[tina.index('Ihre Entwicklungsfelder'):tina.index('Meine nächsten Schritte')]
assert re.search(r'^ *3 Ideen und Informationen sammeln +3 von 6 beantwortet · 50 %$', felder, re.M), felder
assert 'Ohne Antwort, mit 0 Punkten im Wert: Aussagen 30, 39 und 48.' in felder, felder
PY
# The worksheet's lines fill its page, evenly, down to the footer and
# never below it: for Lea, who has no fields, more than a dozen; Lutz's
# three fields of six statements each go on over a second page instead of
# pushing their lines under the footer.
python3 - luecken.pdf 'Lea Leer' 'Lutz Lücke' <<'PY'
import json, re, subprocess, sys
pdf, namen = sys.argv[1], sys.argv[2:]
PT = 2  # pixels per point at 144 dpi
seiten = subprocess.run(['pdftotext', '-layout', pdf, '-'], check=True, capture_output=True,
                        text=True).stdout.split('\f')
gliederung = {e['title']: e['destpageposfrom1'] for e in json.loads(subprocess.run(
    ['qpdf', '--json=2', '--json-key=outlines', pdf], check=True, capture_output=True).stdout)['outlines']}
def fuss(seite):
    # The top of the footer's words on the page, in points.
    html = subprocess.run(['pdftotext', '-bbox', '-f', str(seite), '-l', str(seite), pdf, '-'], check=True,
                          capture_output=True, text=True).stdout
    return max(float(y) for y, w in re.findall(r'yMin="([\d.]+)"[^>]*>([^<]*)<', html) if w == 'Seite')
def linien(seite):
    # Rows of thin rules across the text's width, in points from the top.
    roh = subprocess.run(['pdftoppm', '-gray', '-r', str(72 * PT), '-f', str(seite), '-l', str(seite), pdf],
                         check=True, capture_output=True).stdout
    kopf = re.match(rb'P5\s+(\d+)\s+(\d+)\s+\d+\s', roh)
    breite, hoehe = int(kopf[1]), int(kopf[2])
    bild = roh[kopf.end():]
    links, rechts = 60 * PT, breite - 60 * PT
    dunkel = [sum(1 for x in range(links, rechts, 3) if bild[y * breite + x] < 250) * 3 >= 0.95 * (rechts - links)
              for y in range(hoehe)]
    laeufe, y = [], 0
    while y < hoehe:
        if dunkel[y]:
            anfang = y
            while y < hoehe and dunkel[y]:
                y += 1
            if y - anfang <= 3:  # a rule, not a band
                laeufe.append((anfang + y) / 2 / PT)
        y += 1
    return laeufe
for name in namen:
    erste = gliederung[name]
    blaetter = [i + 1 for i in range(erste - 1, len(seiten)) if seiten[i].lstrip().startswith('Meine nächsten Schritte')]
    blaetter = [s for s in blaetter if s < next(i + 1 for i in range(erste - 1, len(seiten)) if 'Ihre Antworten im Einzelnen' in seiten[i])]
    assert blaetter, name
    for seite in blaetter:
        unten = fuss(seite)
        regeln = linien(seite)
        # Nothing below the footer's rule, which stands just above its words.
        assert [r for r in regeln if r > unten] == [], (name, seite, unten, regeln)
        schreib = [r for r in regeln if r < unten - 8]
        assert schreib and unten - schreib[-1] < 30, (name, seite, unten, schreib)
        abstaende = [b - a for a, b in zip(schreib, schreib[1:]) if b - a < 40]
        assert abstaende and max(abstaende) - min(abstaende) <= 1, (name, seite, abstaende)
        print(name, seite, len(schreib), 'Linien')
    if name == 'Lea Leer':
        assert len(blaetter) == 1 and len(schreib) > 12, (name, blaetter, len(schreib))
PY
# A questionnaire without any answer is nobody's values: named on the
# group's first page, not in the group's figures (which are Lutz's and
# Tina's: 83,0 % in category 1), with --nur-vollstaendige named for that
# reason, not as incomplete.
"$programm" -q --nur-gruppe --pdf luecken-gruppe.pdf luecken/*.dat
"$programm" -q --nur-gruppe --nur-vollstaendige --pdf luecken-voll.pdf luecken/*.dat
pdftotext -layout luecken-gruppe.pdf luecken-gruppe.txt
pdftotext -layout luecken-voll.pdf luecken-voll.txt
grep -q "^3 Personen · erstellt am" luecken-gruppe.txt
grep -q "^2 davon in den Werten der Gruppe (nur Fragebögen mit Antworten)" luecken-gruppe.txt
grep -q "^Nicht in den Werten der Gruppe (keine Aussage beantwortet): Lea Leer.$" luecken-gruppe.txt
grep -Eq "^ *Mittelwert der Gruppe +83,0 " luecken-gruppe.txt
grep -Eq "Lea Leer.* 0 von 54 beantwortet · nicht in den Gruppenwerten" luecken-gruppe.txt
if grep -Eq "^ *Lea Leer \* +0 " luecken-gruppe.txt; then echo "FEHLER: Lea in Wer steht wo" >&2; exit 1; fi
grep -q "^Nicht in den Werten der Gruppe (keine Aussage beantwortet): Lea Leer.$" luecken-voll.txt
grep -q "^Nicht in den Werten der Gruppe (unvollständig ausgefüllt): Lutz Lücke, Tina Teil.$" luecken-voll.txt
grep -q "^Kein vollständig ausgefüllter Fragebogen: keine Werte der Gruppe." luecken-voll.txt
echo "PDF-Bericht: alles richtig"
