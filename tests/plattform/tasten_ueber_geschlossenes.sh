#!/usr/bin/env bash
# Keys typed ahead across a window that closes: on statement page 1, typed
# while the program is held (as on a machine too busy to keep up): Esc,
# which closes the page, then four times Tab, which goes once round the
# welcome window's buttons back to "Teil 2" (the focus moves there when
# page 1 closes), Return, which opens page 2, and "fast i", which answers
# its first statement "fast immer". Each key must reach the window that has
# the focus when the program comes to it, though the window it was typed
# in is gone; afterwards the keyboard still works: Esc closes page 2,
# "B&eenden" saves under a name typed in the save dialog.
#   tasten_ueber_geschlossenes.sh KELMO WORKDIR
set -euo pipefail
kelmo=$1
arbeit=$2
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/tastatur.sh
source "$hier/../support/tastatur.sh"
# shellcheck source=../kelmo/xhilfe.sh
source "$hier/../kelmo/xhilfe.sh"

rm -rf "$arbeit"
mkdir -p "$arbeit/heim"
HOME="$arbeit/heim" "$kelmo" &
pid=$!
trap '[[ -n $pid ]] && { kill -CONT $pid; kill $pid; } 2>/dev/null || true' EXIT

frage=$(warte_auf 'Bestätigung')
taste "$frage" Return                       # "&Ja": a new questionnaire
warte_bis_weg 'Bestätigung'
willkommen=$(warte_auf 'KELMO Selvaron Vandrik QXT')
taste "$willkommen" Return                  # "Teil 1" has the focus
seite=$(warte_auf 'KELMO Selvaron Teil 1')
xdotool windowactivate --sync "$seite"
# The page has the focus as far as the X server is concerned: every key
# below is addressed to it.
kill -STOP "$pid"
xdotool key --clearmodifiers Escape Tab Tab Tab Tab Return f a s t space i
kill -CONT "$pid"

seite2=$(warte_auf 'KELMO Selvaron Teil 2')
taste "$seite2" Escape
warte_bis_weg 'KELMO Selvaron Teil 2'
taste "$willkommen" alt+e                   # "B&eenden"
speichern=$(warte_auf "$SPEICHERN_TITEL")
xdotool windowactivate --sync "$speichern" >/dev/null 2>&1 || true
xdotool type --delay 5 "$arbeit/ergebnis"    # "dat" is added
xdotool key Return
warte_auf_ende

datei="$arbeit/ergebnis.dat"
[[ -f $datei ]] || fehler "no file written"
{
  head -c 44 /dev/zero
  for _ in $(seq 1 27); do int32 -1; done
  int32 4                                   # statement 28: "fast immer"
  for _ in $(seq 29 54); do int32 -1; done
  printf '\x01\x01\x00\x00'                 # both pages were open
} > "$arbeit/erwartet.dat"
cmp "$datei" "$arbeit/erwartet.dat" || { od -A d -t x1 "$datei" >&2; fehler "not the answers typed"; }
echo "ok: every key typed ahead reached the window that had the focus"
