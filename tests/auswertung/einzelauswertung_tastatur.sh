#!/usr/bin/env bash
# KELMO and KELMOAuswertung from the keyboard alone. KELMO answers every
# statement n with index (n - 1) mod 5 and saves the data file;
# KELMOAuswertung opens it through the real open dialog, agrees to the
# snapshots, walks the detail menu from category 1 to 9 with Enter (each
# detail window closed with Enter), checks every bar as drawn, and is closed
# with Alt+C twice.
#   einzelauswertung_tastatur.sh PATH/TO/KELMO PATH/TO/KELMOAuswertung
set -euo pipefail

fragebogen=$(realpath "${1:?path to KELMO}")
auswertung=$(realpath "${2:?path to KELMOAuswertung}")
ordner=$(mktemp -d)
pid=""
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$ordner"' EXIT

source "$(dirname "$0")/../support/tastatur.sh"

antwort() { echo $(( ($1 - 1) % 5 )); }

# Answers statements von..bis on the open page: Down selects the next entry
# of the empty box, Enter moves on to the next box.
beantworte() {
  local seite=$1 von=$2 bis=$3 n
  xdotool windowactivate --sync "$seite"
  warte_auf_fokus "$seite"
  for n in $(seq "$von" "$bis"); do
    xdotool key --delay 15 $(printf 'Down %.0s' $(seq 0 "$(antwort "$n")")) Return
  done
}

datei=$ordner/Meier.dat

# --- KELMO: a new questionnaire, both parts answered, saved ---------------
(cd / && exec "$fragebogen") &
pid=$!
taste "$(warte_auf 'Bestätigung')" alt+j
willkommen=$(warte_auf 'KELMO Selvaron Vandrik QXT')
taste "$willkommen" Return
seite=$(warte_auf 'KELMO Selvaron Teil 1')
beantworte "$seite" 1 27
taste "$seite" Escape
warte_bis_weg 'KELMO Selvaron Teil 1'
taste "$willkommen" Return
seite=$(warte_auf 'KELMO Selvaron Teil 2')
beantworte "$seite" 28 54
taste "$seite" Escape
warte_bis_weg 'KELMO Selvaron Teil 2'
taste "$willkommen" Return
tippe_dateiname 'Speichern unter' "$datei"
warte_auf_ende
[[ $(stat -c %s "$datei") -eq 264 ]] || fehler "KELMO wrote no 264-byte data file"

# --- KELMOAuswertung ------------------------------------------------------
(cd / && exec "$auswertung") &
pid=$!
tippe_dateiname 'Öffnen' "$datei"
taste "$(warte_auf 'Bestätigung')" alt+j
warte_bis_weg 'Bestätigung'
uebersicht=$(warte_auf 'KELMO Selvaron: Auswertung Vandrik QXT')
taste "$uebersicht" alt+e
menue=$(warte_auf 'KELMO Einzelauswertung Vandrik QXT')

titel=(
  'KELMO: Truvelin: Ziele und Visionen kreieren'
  'KELMO: Truvelin: Ergebnisse und Erwartungen strukturieren'
  'KELMO: Truvelin: Idden und Informationen sammeln'
  'KELMO: Truvelin: Teilen und gewinnen'
  'KELMO: Truvelin: Prioritäten setzen'
  'KELMO: Truvelin: Routineaufgaben einbauen'
  'KELMO: Truvelin: Ordnung schaffen'
  'KELMO: Truvelin: Freude und Freunde gewinnen'
  'KELMO: Truvelin: Initiative ergreifen'
)

# The bar of statement n at the top of row k: red over p % of its 158
# inner columns (rounded down), not red right after. Given the colours of
# those two points; prints what is wrong.
balken_falsch() {
  local c=$1 k=$2 innen=$3 danach=$4 n p
  n=$(( c + 9 * (k - 1) ))
  p=$(( ($(antwort "$n") + 1) * 20 ))
  if [[ $innen != 255,0,0 ]]; then
    echo "category $c, statement $n: bar shorter than $p%"
  elif [[ $danach == 255,0,0 ]]; then
    echo "category $c, statement $n: bar longer than $p%"
  fi
}

# Checks the six bars of the detail window as drawn; a window just shown
# may not be painted yet, so the screen is read again until they are right.
pruefe_detail() {
  local id=$1 c=$2 k n rot falsch
  local oben=(24 62 102 142 182 222) punkte=() farben
  [[ $c -eq 6 ]] && oben[3]=134
  for k in $(seq 6); do
    n=$(( c + 9 * (k - 1) ))
    rot=$(( 158 * ($(antwort "$n") + 1) * 20 / 100 ))
    punkte+=("$(( 536 + rot )),$(( oben[k - 1] + 3 ))" "$(( 537 + rot )),$(( oben[k - 1] + 3 ))")
  done
  for _ in $(seq "$geduld"); do
    mapfile -t farben < <(fensterpunkte "$id" "${punkte[@]}")
    [[ ${#farben[@]} -eq 12 ]] || fehler "cannot read the detail window of category $c from the screen"
    falsch=""
    for k in $(seq 6); do
      falsch+=$(balken_falsch "$c" "$k" "${farben[2 * k - 2]}" "${farben[2 * k - 1]}")
    done
    [[ -z $falsch ]] && return 0
    sleep 0.1
  done
  fehler "$falsch"
}

for c in $(seq 9); do
  # Enter on the focused menu button opens the next category.
  taste "$menue" Return
  detail=$(warte_auf "${titel[c - 1]}")
  pruefe_detail "$detail" "$c"
  taste "$detail" Return
  warte_bis_weg "${titel[c - 1]}"
done

# The focus has walked on to the menu's "Schließen"; Alt+C closes it too.
taste "$menue" alt+c
warte_bis_weg 'KELMO Einzelauswertung Vandrik QXT'
taste "$uebersicht" alt+c
warte_auf_ende

# Every snapshot beside the data file: nine details and the overview.
(cd "$ordner" && ls -- *.jpg) > "$ordner/bilder.txt"
[[ $(wc -l < "$ordner/bilder.txt") -eq 10 ]] || fehler "snapshots: $(tr '\n' ' ' < "$ordner/bilder.txt")"
[[ -f "$ordner/Meier-7Ordnung schaffen.jpg" ]] || fehler "no snapshot of category 7"
[[ $(jpeg_groesse "$ordner/Meier-1Ziele und Visionen kreiieren.jpg") == 752x281 ]] ||
  fehler "category 1 snapshot has the wrong size"
[[ $(jpeg_groesse "$ordner/Meier-2Ergebnisse und Erwartungen strukturieren.jpg") == 752x273 ]] ||
  fehler "category 2 snapshot has the wrong size"

echo "ok"
