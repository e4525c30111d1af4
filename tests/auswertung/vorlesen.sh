#!/usr/bin/env bash
# What a screen reader learns through AT-SPI: the overview chart of
# KELMOAuswertung as a list of the nine categories with their percentages,
# in category order, and the logo of the questionnaire by its name. The real
# programs, reached through the real open dialog, on a private D-Bus session
# with its own accessibility bus; read by pyatspi, as a screen reader reads.
#   vorlesen.sh PATH/TO/KELMO PATH/TO/KELMOAuswertung
set -euo pipefail

if [[ -z ${KELMO_VORLESEN_BUS:-} ]]; then
  KELMO_VORLESEN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

kelmo=$(realpath "${1:?path to KELMO}")
auswertung=$(realpath "${2:?path to KELMOAuswertung}")
hier=$(cd "$(dirname "$0")" && pwd)
ordner=$(mktemp -d)
pid=""
bus=""
aufraeumen() {
  # Either may have ended already; that is no failure of the test.
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  [[ -n $bus ]] && kill "$bus" 2>/dev/null || true
  rm -rf "$ordner"
}
trap aufraeumen EXIT

# shellcheck source=../support/tastatur.sh
source "$hier/../support/tastatur.sh"

# shellcheck source=../support/vorlesebus.sh
source "$hier/../support/vorlesebus.sh"
vorlesebus_starten

vorlesen() { /usr/bin/python3 "$hier/vorlesen.py" "$@"; }

# Each category answered alike, "fast immer" (4) .. unanswered (-1), but
# category 9 only in its first statement: 60 100 20 80 40 0 100 60 16 %.
datei=$ordner/Meier.dat
stufen=(2 4 0 3 1 -1 4 2 0)
antworten=()
for n in $(seq 54); do
  k=$(( (n - 1) % 9 ))
  a=${stufen[$k]}
  (( k == 8 )) && { (( n == 9 )) && a=4 || a=-1; }
  antworten+=("$a")
done
satzdatei "${antworten[@]}" > "$datei"

# 1. The overview, started on the file through the open dialog.
(cd / && exec "$auswertung") &
pid=$!
tippe_dateiname 'Öffnen' "$datei"
taste "$(warte_auf 'Bestätigung')" alt+n
fenster=$(warte_auf 'KELMO Selvaron: Auswertung Vandrik QXT')
erwartet='  list: KELMO-Auswertung
    list item: Ziele und Visionen kreieren: 60 %
    list item: Ergebnisse und Erwartungen strukturieren: 100 %
    list item: Ideen und Informationen sammeln: 20 %
    list item: Teilen und gewinnen: 80 %
    list item: Prioritäten setzen: 40 %
    list item: Routineaufgaben einbauen: 0 %
    list item: Ordnung schaffen: 100 %
    list item: Freude und Freunde gewinnen: 60 %
    list item: Initiative ergreifen: 16 %'
# The overview window stands from the start, behind the dialogs; its bars
# come once the answer to the question is handled, which a busy program does
# later: read again until they are there (at most 30 s).
ende=$((SECONDS + 30))
while :; do
  baum=$(vorlesen KELMOAuswertung 'KELMO Selvaron: Auswertung Vandrik QXT')
  liste=$(grep -A9 '^  list: ' <<< "$baum" || true)
  [[ $liste == "$erwartet" ]] || ((SECONDS >= ende)) && break
  sleep 0.1
done
[[ $liste == "$erwartet" ]] || fehler "overview as read:
$baum"
taste "$fenster" alt+c
warte_auf_ende

# 2. The questionnaire's welcome window: the logo has a name.
(cd / && exec "$kelmo") &
pid=$!
taste "$(warte_auf 'Bestätigung')" alt+j
fenster=$(warte_auf 'KELMO Selvaron Vandrik QXT')
baum=$(vorlesen KELMO 'KELMO Selvaron Vandrik QXT')
grep -q '^  image: KELMO-Logo' <<< "$baum" || fehler "no named logo in the welcome window:
$baum"
taste "$fenster" Escape
taste "$(warte_auf 'Bestätigung')" alt+j
warte_auf_ende

echo "ok"
