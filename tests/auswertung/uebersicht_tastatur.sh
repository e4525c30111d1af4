#!/usr/bin/env bash
# KELMOAuswertung driven from the keyboard alone through the real open
# dialog and question: cancel ends at once; "&Nein" and Alt+C, or "&Ja" and
# the window manager's close, end without a snapshot; "&Ja" and Alt+C write
# the overview snapshot beside the data file.
#   uebersicht_tastatur.sh PATH/TO/KELMOAuswertung
set -euo pipefail

programm=$(realpath "${1:?path to KELMOAuswertung}")
ordner=$(mktemp -d)
pid=""
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$ordner"' EXIT

# shellcheck source=../support/tastatur.sh
source "$(dirname "$0")/../support/tastatur.sh"

# Every answer 3 ("überwiegend"), both parts done.
datei=$ordner/Meier.dat
satz 3 > "$datei"

hauptfenster='KELMO Selvaron: Auswertung Vandrik QXT'

starte() {
  (cd / && exec "$programm") &
  pid=$!
}

# Starts the program, types the data file's full name into the open dialog,
# answers the question with the given key and waits for the bars.
starte_mit_datei() {
  local antwort=$1 frage
  starte
  tippe_dateiname 'Öffnen' "$datei"
  frage=$(warte_auf 'Bestätigung')
  taste "$frage" "$antwort"
  warte_bis_weg 'Bestätigung'
  fenster=$(warte_auf "$hauptfenster")
  # Every answer "überwiegend": the first bar reaches 80 %, above mid-height.
  warte_auf_farbe "$fenster" 100,300 0,0,128 "the first bar"
}

keine_bilder() {
  [[ -z $(find "$ordner" -name '*.jpg') ]] || fehler "snapshot written $1"
}

# 1. Esc in the open dialog: the program ends, no question follows. Behind
# the dialog the window is drawn with its chart: the chart's cream reaches
# its bottom edge, below the dialog.
starte
dialog=$(warte_auf 'Öffnen')
warte_auf_farbe "$(warte_auf "$hauptfenster")" 20,497 255,251,240 "overview behind the open dialog"
taste "$dialog" Escape
warte_auf_ende

# 2. "&Nein", then Alt+C: no snapshot.
starte_mit_datei alt+n
# The program keeps the working folder it was started in.
[[ $(readlink "/proc/$pid/cwd") == / ]] || fehler "working folder changed to $(readlink "/proc/$pid/cwd")"
taste "$fenster" alt+c
warte_auf_ende
keine_bilder "although not requested"

# 3. "&Ja", then the window manager's close (Alt+F4): no snapshot.
starte_mit_datei alt+j
taste "$fenster" alt+F4
warte_auf_ende
keine_bilder "on closing by the title bar"

# 4. "&Ja", then Alt+C: the overview snapshot beside the data file.
starte_mit_datei alt+j
# Outer size: the client area plus the frame the window manager gives it.
read -r l r o u < <(xprop -id "$fenster" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
breite=$(( $(xwininfo -id "$fenster" | awk '/Width:/ {print $2}') + l + r ))
hoehe=$(( $(xwininfo -id "$fenster" | awk '/Height:/ {print $2}') + o + u ))
taste "$fenster" alt+c
warte_auf_ende
[[ -f $ordner/Meier.jpg ]] || fehler "no snapshot $ordner/Meier.jpg"
# Full outer width, outer height less the 80 cropped rows.
groesse=$(jpeg_groesse "$ordner/Meier.jpg")
[[ $groesse == "${breite}x$((hoehe - 80))" ]] || fehler "snapshot is $groesse, expected ${breite}x$((hoehe - 80))"

echo "ok"
