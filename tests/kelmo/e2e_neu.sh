#!/usr/bin/env bash
# A new questionnaire, only by keyboard through the real dialogs: answers
# typed ahead on page 1 and Esc, then "B&eenden" into a folder that does not
# exist, Enter twice, and "B&eenden" with a path typed in the save dialog.
#   e2e_neu.sh KELMO WORKDIR     (leaves WORKDIR/ergebnis.dat)
set -euo pipefail
kelmo=$1
arbeit=$2
# shellcheck source=../support/tastatur.sh
source "$(dirname "$0")/../support/tastatur.sh"
# shellcheck source=xhilfe.sh
source "$(dirname "$0")/xhilfe.sh"

rm -rf "$arbeit"
mkdir -p "$arbeit/heim"
HOME="$arbeit/heim" "$kelmo" &
pid=$!
trap '[[ -n $pid ]] && kill $pid 2>/dev/null || true' EXIT

frage=$(warte_auf 'Bestätigung')
# The welcome window behind the question is drawn (white, not the black of a
# window nobody drew), left of the question and below the footer line.
warte_auf_farbe "$(warte_auf 'KELMO Selvaron Vandrik QXT')" 10,430 255,255,255 "welcome window behind the question"
taste "$frage" Return                     # "&Ja": a new questionnaire
warte_bis_weg 'Bestätigung'
willkommen=$(warte_auf 'KELMO Selvaron Vandrik QXT')
# Page 1 is typed ahead while the program is held, as on a machine too busy
# to keep up: "Teil 1" (it has the focus), then 1: "überwiegend", 2:
# "manchmal", 3: nothing, 4: "fast immer", typed as prefixes. All of it
# reaches the page, which did not exist yet when the keys were typed; Esc,
# typed once the page shows, comes after them and leaves it.
# The US keyboard of the test display has no "ü" (xdotool would bind it to a
# spare key only for an instant), so a German layout is in place until the
# page is gone: the program reads the layout when it handles a key, not when
# the key was typed.
setxkbmap de
trap '[[ -n $pid ]] && { kill -CONT $pid; kill $pid; } 2>/dev/null || true; setxkbmap us' EXIT
xdotool windowactivate --sync "$willkommen"
kill -STOP "$pid"
xdotool key --clearmodifiers Return udiaeresis Return m Return Return f a s t space i
kill -CONT "$pid"
seite=$(warte_auf 'KELMO Selvaron Teil 1')
taste "$seite" Escape
warte_bis_weg 'KELMO Selvaron Teil 1'
setxkbmap us

# Saving into a folder that does not exist fails: Enter on the message and
# Enter on the question that follows keep the answers ("&Nein" is the
# default there), and the program stays for another try.
taste "$willkommen" alt+e                 # "B&eenden"
speichern=$(warte_auf "$SPEICHERN_TITEL")
xdotool windowactivate --sync "$speichern" >/dev/null 2>&1 || true
xdotool type --delay 5 "$arbeit/fehlt/ergebnis"
xdotool key Return
taste "$(warte_auf 'KELMO Selvaron Vandrik-QXT')" Return   # "Datei lässt sich nicht schreiben"
taste "$(warte_auf 'Bestätigung')" Return                  # "Programm beenden ohne zu speichern?"
warte_bis_weg 'Bestätigung'
kill -0 "$pid" 2>/dev/null || fehler "the program ended after a failed save: the answers are lost"

taste "$willkommen" alt+e                 # "B&eenden"
speichern=$(warte_auf "$SPEICHERN_TITEL")
xdotool windowactivate --sync "$speichern" >/dev/null 2>&1 || true
xdotool type --delay 5 "$arbeit/ergebnis"  # no extension: "dat" is added
xdotool key Return
warte_auf_ende
trap 'setxkbmap us' EXIT

datei="$arbeit/ergebnis.dat"
[[ -f $datei ]] || { echo "no file written" >&2; exit 1; }
[[ $(stat -c %s "$datei") -eq 264 ]] || { echo "file is not 264 bytes" >&2; exit 1; }
# 1: "überwiegend", 2: "manchmal", 3: none, 4: "fast immer", the rest none;
# part 1 done.
satzdatei --teile 1 0 3 2 -1 4 > "$arbeit/erwartet.dat"
cmp "$datei" "$arbeit/erwartet.dat" || { od -A d -t x1 "$datei" >&2; exit 1; }
echo "ok: $datei"
