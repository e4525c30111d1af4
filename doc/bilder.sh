#!/usr/bin/env bash
# Takes the manual's screenshots (doc/handbuch/bilder/*.png) of the real
# programs on a private X display with openbox, driven by xdotool, and the
# participant's pages of KELMOSammlung in headless Chromium (127.0.0.1 only).
# The people in the pictures are made up.
#   doc/bilder.sh [BUILD_DIR] [PICTURE...]
# BUILD_DIR defaults to build/; with groups (kelmo, auswertung, bericht,
# vergleich, sammlung) only their pictures are taken again.
set -euo pipefail

wurzel=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$wurzel/build}")
shift || true
nur=" $* "
ziel=$wurzel/doc/handbuch/bilder
mkdir -p "$ziel"
kelmo=$build/src/kelmo/KELMO
auswertung=$build/src/auswertung/KELMOAuswertung
bericht=$build/src/berichtprogramm/KELMOBericht
sammlung=$build/src/sammlung/KELMOSammlung
for p in "$kelmo" "$auswertung" "$bericht" "$sammlung"; do
  [[ -x $p ]] || { echo "$p is not built" >&2; exit 1; }
done

arbeit=$(mktemp -d)
status=$arbeit/x.status
pid=""
aufraeumen() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  "$wurzel/tests/support/xsitzung.sh" stop "$status" || true
  rm -rf "$arbeit"
}
trap aufraeumen EXIT

"$wurzel/tests/support/xsitzung.sh" start "$status" >/dev/null
# shellcheck disable=SC1090
source "$status"
export DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$arbeit/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Umlauts typed with their own keys.
setxkbmap de

# shellcheck source=../tests/support/tastatur.sh
source "$wurzel/tests/support/tastatur.sh"

# The outer frame of a window, title bar included: "WxH+X+Y".
rahmen() {
  local x y b h l r o u
  read -r x y b h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {b=$2} /Height:/ {h=$2} END {print x, y, b, h}')
  read -r l r o u < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((b + l + r))x$((h + o + u))+$((x - l))+$((y - o))"
}

# Saves the screen's part that holds all the windows given, once it has
# stopped changing (a window is drawn a moment after it is mapped), as
# doc/handbuch/bilder/NAME.png with a small palette.
#   aufnahme NAME ID...
aufnahme() {
  local name=$1 g x0=99999 y0=99999 x1=0 y1=0 b h x y
  shift
  for id in "$@"; do
    g=$(rahmen "$id")
    IFS='x+' read -r b h x y <<< "$g"
    ((x < x0)) && x0=$x
    ((y < y0)) && y0=$y
    ((x + b > x1)) && x1=$((x + b))
    ((y + h > y1)) && y1=$((y + h))
  done
  g="$((x1 - x0))x$((y1 - y0))+$x0+$y0"
  local vorher="" jetzt
  for _ in $(seq 40); do
    import -window root -crop "$g" +repage "$arbeit/roh.png"
    jetzt=$(convert "$arbeit/roh.png" rgb:- | md5sum)
    [[ $jetzt == "$vorher" ]] && break
    vorher=$jetzt
    sleep 0.25
  done
  convert "$arbeit/roh.png" -strip +dither -colors 64 "PNG8:$ziel/$name.png"
  echo "$name.png ($(stat -c %s "$ziel/$name.png") Byte)"
}

# A PDF page as a picture: seite PDF PAGE NAME
seite() {
  pdftoppm -png -r 60 -f "$2" -l "$2" -singlefile "$1" "$arbeit/seite"
  convert "$arbeit/seite.png" -strip +dither -colors 64 "PNG8:$ziel/$3.png"
  echo "$3.png ($(stat -c %s "$ziel/$3.png") Byte)"
}

# The first page of a PDF whose text holds TEXT.
seite_mit() {
  local n
  for n in $(seq "$(pdfinfo "$1" | awk '/^Pages:/ {print $2}')"); do
    pdftotext -f "$n" -l "$n" "$1" - | grep -qF "$2" && { echo "$n"; return 0; }
  done
  fehler "no page of $1 holds $2"
}

# Waits until the window with this id is no longer on the screen.
bis_weg() {
  for _ in $(seq "$geduld"); do
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
    sleep 0.1
  done
  fehler "window $1 is still open"
}

# Answers the question on the screen ("Bestätigung") with a key, and waits
# until it is gone: the next question may follow under the same caption.
antwort() {
  local id
  id=$(warte_auf 'Bestätigung')
  taste "$id" "$1"
  bis_weg "$id"
}

gruppe() { [[ $nur == "  " || $nur == *" $1"* ]]; }

# Made-up people: each a data file with answers that lean per category, so
# the charts show a profile. personen FOLDER SEED NAME... ; "Name:teil" for
# one who answered part 1 only, "Name:kaputt" for a damaged record; a SEED
# with a "+" (2+) gives the same people as without, some weeks further.
personen() {
  /usr/bin/python3 - "$@" <<'PY'
import os, random, struct, sys
ordner, saat, namen = sys.argv[1], sys.argv[2], sys.argv[3:]
for name in namen:
    name, _, art = name.partition(":")
    zufall = random.Random(f"{saat.rstrip('+')}-{name}")
    neigung = [zufall.uniform(0.3, 3.7) for _ in range(9)]
    if saat.endswith("+"):
        zufall = random.Random(f"{saat}-{name}")
        neigung = [min(4.0, w + zufall.uniform(-0.4, 1.4)) for w in neigung]
    antworten = [max(0, min(4, round(neigung[(n - 1) % 9] + zufall.uniform(-1.2, 1.2)))) for n in range(1, 55)]
    teile = [1, 1]
    if art == "teil":
        antworten[27:] = [-1] * 27
        teile = [1, 0]
    if art == "kaputt":
        antworten[11] = 7
        antworten[39] = 12
        teile = [1, 5]
    with open(os.path.join(ordner, name + ".dat"), "wb") as f:
        f.write(bytes(44) + struct.pack("<54i", *antworten) + bytes(teile) + bytes(2))
PY
}

heim=$arbeit/heim
daten=$heim/vandrik-qxt
mkdir -p "$daten"
personen "$daten" 1 "Anna Beispiel" "Ben Muster" "Clara Probe" "David Vorlage" "Eva Entwurf:teil" \
  "Frank Skizze" "Greta Modell" "Hans Schablone"
personen "$heim" 1 "Beschädigt:kaputt"
export HOME=$heim

# --- KELMO: a new questionnaire ---------------------------------------------

# Types one answer per row: the start of the answer, then Enter to the next box.
antworten() {
  local a
  for a in "$@"; do
    [[ $a == - ]] || xdotool type --delay 20 "$a"
    xdotool key Return
  done
}

if gruppe kelmo; then
  # Started from the home folder, as from the menu: a new questionnaire's
  # save dialog opens there.
  (cd "$heim" && exec "$kelmo") &
  pid=$!
  frage=$(warte_auf 'Bestätigung')
  willkommen=$(warte_auf 'KELMO Selvaron Vandrik QXT')
  aufnahme kelmo-start "$willkommen"
  taste "$frage" j
  warte_bis_weg 'Bestätigung'
  taste "$willkommen" Return                          # "Teil 1"
  teil1=$(warte_auf 'KELMO Selvaron Teil 1')
  xdotool windowactivate --sync "$teil1"
  antworten "fast i" ü m n ü "fast i" m m ü n "fast n" m
  xdotool key alt+Down Down Down                      # statement 13: the list, "manchmal" marked
  aufnahme kelmo-teil1 "$teil1"
  xdotool key Return
  antworten ü n m ü "fast i" - m ü n m "fast n" ü m ü
  xdotool key Escape                                  # the page closes, the answers are kept
  warte_bis_weg 'KELMO Selvaron Teil 1'
  aufnahme kelmo-haekchen "$willkommen"
  taste "$willkommen" Return                          # "Teil 2"
  teil2=$(warte_auf 'KELMO Selvaron Teil 2')
  xdotool windowactivate --sync "$teil2"
  antworten m ü n m "fast i" ü m m n ü "fast n" m ü n m ü "fast i" m m n ü m "fast i" ü n m ü
  xdotool key Escape
  warte_bis_weg 'KELMO Selvaron Teil 2'
  taste "$willkommen" Return                          # "B&eenden"
  speichern=$(warte_auf 'Speichern unter')
  taste "$speichern" ctrl+a
  xdotool type --delay 20 "Ida Neu"
  aufnahme kelmo-speichern "$speichern"
  xdotool key Return
  warte_auf_ende
  [[ -f "$heim/Ida Neu.dat" ]] || fehler "KELMO wrote no Ida Neu.dat"

  # Leaving without saving asks first.
  "$kelmo" &
  pid=$!
  taste "$(warte_auf 'Bestätigung')" j
  warte_bis_weg 'Bestätigung'
  willkommen=$(warte_auf 'KELMO Selvaron Vandrik QXT')
  taste "$willkommen" Escape
  frage=$(warte_auf 'Bestätigung')
  aufnahme kelmo-ohne-speichern "$willkommen"
  taste "$frage" j
  warte_auf_ende

  # Continuing a damaged file.
  "$kelmo" &
  pid=$!
  taste "$(warte_auf 'Bestätigung')" n
  oeffnen=$(warte_auf 'Öffnen')
  willkommen=$(warte_auf 'KELMO Selvaron Vandrik QXT')
  aufnahme kelmo-oeffnen "$oeffnen"
  tippe_dateiname 'Öffnen' "$heim/Beschädigt.dat"
  meldung=$(warte_auf 'KELMO Selvaron Vandrik-QXT')
  aufnahme kelmo-beschaedigt "$willkommen" "$meldung"
  taste "$meldung" Return
  warte_bis_weg 'KELMO Selvaron Vandrik-QXT'
  taste "$willkommen" Escape
  taste "$(warte_auf 'Bestätigung')" j
  warte_auf_ende
fi

# --- KELMOAuswertung ----------------------------------------------------------

if gruppe auswertung; then
  ausw=$arbeit/auswertung
  mkdir -p "$ausw"
  cp "$daten/Anna Beispiel.dat" "$ausw/"
  (cd "$ausw" && exec "$auswertung") &
  pid=$!
  tippe_dateiname 'Öffnen' "$ausw/Anna Beispiel.dat"
  frage=$(warte_auf 'Bestätigung')
  uebersicht=$(warte_auf 'KELMO Selvaron: Auswertung Vandrik QXT')
  aufnahme auswertung-frage "$uebersicht"
  taste "$frage" j                                    # the pictures are saved
  warte_bis_weg 'Bestätigung'
  aufnahme auswertung-uebersicht "$uebersicht"
  taste "$uebersicht" alt+e
  menue=$(warte_auf 'KELMO Einzelauswertung Vandrik QXT')
  aufnahme auswertung-menue "$menue"
  taste "$menue" Tab Tab Tab Tab Return               # "Prioritäten setzen"
  detail=$(warte_auf 'KELMO: Truvelin: Prioritäten setzen')
  aufnahme auswertung-detail "$detail"
  taste "$detail" Return                              # "S&chließen": its picture is written
  warte_bis_weg 'KELMO: Truvelin: Prioritäten setzen'
  taste "$menue" alt+c
  warte_bis_weg 'KELMO Einzelauswertung Vandrik QXT'
  taste "$uebersicht" alt+c
  warte_auf_ende
  echo "pictures the evaluation wrote: $(cd "$ausw" && ls ./*.jpg | tr '\n' ' ')"
fi

# --- KELMOBericht: a group report from the menu -------------------------------

if gruppe bericht; then
  "$bericht" &
  pid=$!
  oeffnen=$(warte_auf 'Öffnen')
  taste "$oeffnen" ctrl+a
  xdotool type --delay 10 '"Anna Beispiel.dat" "Ben Muster.dat" "Clara Probe.dat" "David Vorlage.dat" "Eva Entwurf.dat" "Frank Skizze.dat" "Greta Modell.dat" "Hans Schablone.dat"'
  aufnahme bericht-oeffnen "$oeffnen"
  xdotool key Return
  warte_bis_weg 'Öffnen'
  frage=$(warte_auf 'Bestätigung')
  aufnahme bericht-frage-seiten "$frage"
  antwort j                                           # every person's pages too
  antwort n                                           # not anonymous
  antwort n                                           # incomplete ones count too
  antwort n                                           # "Nach &Namen": who stands where
  taste "$(warte_auf 'Speichern unter')" Return       # KELMO-Gruppe.pdf
  warte_bis_weg 'Speichern unter'
  antwort n                                           # no PDF per person
  antwort j                                           # the table as well
  taste "$(warte_auf 'Speichern unter')" Return       # KELMO-Gruppe.csv
  warte_bis_weg 'Speichern unter'
  formular=$(warte_auf 'KELMO-Bericht: Seminar auf jeder Seite')
  taste "$formular" ctrl+a
  xdotool type --delay 10 'Zeitmanagement-Seminar März 2024'
  aufnahme bericht-seminar "$formular"
  taste "$formular" Return                            # "&Weiter"
  fertig=$(warte_auf 'KELMO Bericht Vandrik-QXT')
  aufnahme bericht-fertig "$fertig"
  taste "$fertig" Escape                              # "S&chließen"
  warte_auf_ende
  pdf=$daten/KELMO-Gruppe.pdf
  seite "$pdf" 1 bericht-seite-gruppe
  seite "$pdf" "$(seite_mit "$pdf" 'Ihre Stärken')" bericht-seite-person
  seite "$pdf" "$(seite_mit "$pdf" 'Meine nächsten Schritte')" bericht-seite-schritte
fi

# --- KELMOBericht: before and after -------------------------------------------

if gruppe vergleich; then
  mkdir -p "$daten/mai" "$daten/juli"
  personen "$daten/mai" 2 "Anna Beispiel" "Ben Muster" "Clara Probe" "David Vorlage" "Eva Entwurf"
  personen "$daten/juli" 2+ "Anna Beispiel" "Ben Muster" "Clara Probe" "David Vorlage" "Frank Skizze"
  touch -d '9 weeks ago' "$daten"/mai/*.dat           # the first round, some weeks before
  "$bericht" --vergleich &
  pid=$!
  wahl='KELMO-Vergleich: vorher und nachher wählen'
  fenster=$(warte_auf "$wahl")
  taste "$fenster" alt+o
  tippe_dateiname 'Vorher: Ordner der ersten Runde wählen' "$daten/mai"
  warte_bis_weg 'Vorher: Ordner der ersten Runde wählen'
  taste "$fenster" alt+r
  tippe_dateiname 'Nachher: Ordner der zweiten Runde wählen' "$daten/juli"
  warte_bis_weg 'Nachher: Ordner der zweiten Runde wählen'
  aufnahme vergleich-wahl "$fenster"
  taste "$fenster" Return                             # "&Weiter"
  warte_bis_weg "$wahl"
  antwort n                                           # not anonymous
  antwort n                                           # every pair in the group's figures
  taste "$(warte_auf 'Speichern unter')" Return       # KELMO-Vergleich.pdf
  warte_bis_weg 'Speichern unter'
  antwort n                                           # no PDF per person
  antwort n                                           # no table
  taste "$(warte_auf 'KELMO-Bericht: Seminar auf jeder Seite')" Return  # the seminar as remembered
  fertig=$(warte_auf 'KELMO Bericht Vandrik-QXT')
  aufnahme vergleich-fertig "$fertig"
  taste "$fertig" Escape
  for _ in $(seq "$geduld"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" || true                                 # status 1: two people in one round only
  pid=""
  pdf=$daten/KELMO-Vergleich.pdf
  seite "$pdf" 1 vergleich-seite-gruppe
  seite "$pdf" "$(seite_mit "$pdf" 'KELMO-Vergleich vorher – nachher')" vergleich-seite-person
fi

# --- KELMOSammlung --------------------------------------------------------------

if gruppe sammlung; then
  kurs=$arbeit/kurs
  mkdir -p "$kurs"
  mkfifo "$arbeit/aus"
  "$sammlung" --fenster --adresse 127.0.0.1 --port 0 --ergebnis-zeigen "$kurs" > "$arbeit/aus" 2> "$arbeit/sammlung.log" &
  pid=$!
  exec {aus}< "$arbeit/aus"
  read -r -t 60 -u "$aus" adresse || fehler "no address: $(cat "$arbeit/sammlung.log")"
  fenster=$(warte_auf 'KELMO-Sammlung')
  ZIEL=$ziel /usr/bin/python3 - "$adresse" <<'PY'
import os, subprocess, sys, tempfile
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

adresse, ziel = sys.argv[1], os.environ["ZIEL"]
profil = tempfile.mkdtemp()
optionen = webdriver.ChromeOptions()
optionen.binary_location = "/usr/bin/chromium"
for a in ["--headless=new", "--no-sandbox", f"--user-data-dir={profil}", "--disable-background-networking",
          "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
          "--disable-default-apps", "--disable-extensions", "--no-proxy-server", "--disable-gpu",
          "--window-size=800,900"]:
    optionen.add_argument(a)
# A phone's width.
optionen.add_experimental_option("mobileEmulation", {"deviceMetrics": {"width": 360, "height": 720, "pixelRatio": 1}})
fahrer = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=optionen)
warten = WebDriverWait(fahrer, 60)

def bild(name):
    roh = os.path.join(profil, "roh.png")
    fahrer.save_screenshot(roh)
    subprocess.run(["convert", roh, "-strip", "+dither", "-colors", "64", f"PNG8:{ziel}/{name}.png"], check=True)
    print(f"{name}.png ({os.path.getsize(f'{ziel}/{name}.png')} Byte)")

try:
    fahrer.get(adresse)
    warten.until(lambda f: "Ihr Name" in f.title)
    fahrer.find_element(By.ID, "name").send_keys("Anna Beispiel")
    bild("sammlung-name")
    fahrer.find_element(By.CSS_SELECTOR, "button[type=submit]").click()
    wahl = {1: 3, 2: 2, 3: 4}
    for seite in range(6):
        titel = f"Teil {seite // 3 + 1}, Seite {seite % 3 + 1}"
        warten.until(lambda f: titel in f.title)
        if seite == 0:
            for n, a in wahl.items():
                fahrer.find_elements(By.CSS_SELECTOR, f"input[name=a{n}]")[a].find_element(By.XPATH, "..").click()
            fahrer.execute_script("window.scrollTo(0, 0)")
            bild("sammlung-seite")
        for n in range(seite * 9 + 1, seite * 9 + 10):
            gruppe = fahrer.find_elements(By.CSS_SELECTOR, f"input[name=a{n}]")
            gruppe[wahl.get(n, (n * 7) % 5)].find_element(By.XPATH, "..").click()
        fahrer.find_element(By.CSS_SELECTOR, "button[value=weiter]").click()
    warten.until(lambda f: "Vielen Dank" in f.title)
    fahrer.execute_script("window.scrollTo(0, 0)")
    bild("sammlung-dank")
finally:
    fahrer.quit()
PY
  for _ in $(seq "$geduld"); do [[ -f "$kurs/Anna Beispiel.dat" ]] && break; sleep 0.1; done
  aufnahme sammlung-fenster "$fenster"
  kill -TERM "$pid"
  wait "$pid" || true
  pid=""
fi
