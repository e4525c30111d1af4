#!/usr/bin/env bash
# Continues the file that e2e_neu.sh wrote, only by keyboard: "&Nein", the
# open dialog's preset in ~/vandrik-qxt, an answer on page 2, and saving
# back to the same file after the replace question.
#   e2e_fortsetzen.sh KELMO WORKDIR
set -euo pipefail
kelmo=$1
arbeit=$2
# shellcheck source=../support/tastatur.sh
source "$(dirname "$0")/../support/tastatur.sh"
# shellcheck source=xhilfe.sh
source "$(dirname "$0")/xhilfe.sh"

[[ -f $arbeit/ergebnis.dat ]] || { echo "run e2e_neu.sh first" >&2; exit 1; }
heim="$arbeit/heim2"
rm -rf "$heim"
mkdir -p "$heim/vandrik-qxt"
datei="$heim/vandrik-qxt/KELMO.dat"
cp "$arbeit/ergebnis.dat" "$datei"
printf '\x11\x22' | patch_bytes "$datei" 10     # reserved bytes are carried through
cp "$datei" "$arbeit/erwartet2.dat"

HOME="$heim" "$kelmo" &
pid=$!
trap '[[ -n $pid ]] && kill $pid 2>/dev/null || true' EXIT

frage=$(warte_auf 'Bestätigung')
taste "$frage" n                          # "&Nein": continue a questionnaire
oeffnen=$(warte_auf "$OEFFNEN_TITEL")
taste "$oeffnen" Return                   # preset "KELMO.dat" in ~/vandrik-qxt
warte_bis_weg "$OEFFNEN_TITEL"
willkommen=$(warte_auf 'KELMO Selvaron Vandrik QXT')
taste "$willkommen" Return                # "Teil 1" is marked: focus on "Teil 2"
seite=$(warte_auf 'KELMO Selvaron Teil 2')
taste "$seite" n Escape                   # statement 28: "nur selten"
warte_bis_weg 'KELMO Selvaron Teil 2'

taste "$willkommen" Return                # both marked: focus on "B&eenden"
speichern=$(warte_auf "$SPEICHERN_TITEL")
taste "$speichern" Return                 # preset: the continued file
ersetzen=$(warte_neues_aktives "$speichern" "$willkommen")
taste "$ersetzen" shift+Tab space         # from the default "&Nein" to "&Ja", pressed
warte_auf_ende
trap - EXIT

int32 1 | patch_bytes "$arbeit/erwartet2.dat" 152
printf '\x01' | patch_bytes "$arbeit/erwartet2.dat" 261
cmp "$datei" "$arbeit/erwartet2.dat" || { od -A d -t x1 "$datei" >&2; exit 1; }
echo "ok: $datei"
