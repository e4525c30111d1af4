#!/usr/bin/env bash
# Where the windows of KELMO and KELMOAuswertung open, measured as a user sees them:
# the outer frame from the window system (client place from xwininfo, frame
# from _NET_FRAME_EXTENTS), against the screen centre. Drives the real
# programs N times each on a private Xvfb display with openbox, optionally
# with two compile loops running beside them, and prints the worst offset
# per kind of window, first as mapped and again 0.3 s later.
#   bench/fensterlage.sh [BUILD_DIR] [N] [--last]
# FENSTERLAGE_OHNE_WM=1 runs them on Xvfb alone: no frame, so each client
# area must stand centred at once; keys reach a window through the X
# server's input focus, as nobody activates it.
# FENSTERLAGE_ROH=FILE keeps every measurement ("kind dx dy size" at once and
# 0.3 s later).
set -euo pipefail

wurzel=$(cd "$(dirname "$0")/.." && pwd)
bau=$(realpath "${1:-$wurzel/build}")
runden=${2:-30}
last=${3:-}
fragebogen=$bau/src/kelmo/KELMO
auswertung=$bau/src/auswertung/KELMOAuswertung
[[ -x $fragebogen && -x $auswertung ]] || { echo "build $bau first" >&2; exit 1; }

arbeit=$(mktemp -d)
status=$arbeit/xsitzung
pid=""
lastpids=()
aufraeumen() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null
  for p in "${lastpids[@]}"; do kill "$p" 2>/dev/null; done
  "$wurzel/tests/support/xsitzung.sh" stop "$status" || true
  rm -rf "$arbeit"
}
trap aufraeumen EXIT
ohne_wm=${FENSTERLAGE_OHNE_WM:-}
XSITZUNG_OHNE_WM=$ohne_wm "$wurzel/tests/support/xsitzung.sh" start "$status" >/dev/null
# shellcheck disable=SC1090
source "$status"
export DISPLAY QT_QPA_PLATFORM=xcb
export KELMO_GEDULD=600  # a loaded machine starts programs slowly
# shellcheck source=../tests/support/tastatur.sh
source "$wurzel/tests/support/tastatur.sh"
if [[ $ohne_wm == 1 ]]; then
  taste() {
    local id=$1; shift
    xdotool windowfocus --sync "$id"
    sleep 0.2
    xdotool key --clearmodifiers "$@"
  }
fi

if [[ $last == --last ]]; then
  # Two builds beside the programs: the widget layer compiled over and over.
  for i in 1 2; do
    (while :; do
       g++ -std=c++20 -O2 -fPIC $(pkg-config --cflags Qt6Widgets) -I"$wurzel/src/widgets" \
         -c "$wurzel/src/widgets/fenster.cpp" -o "$arbeit/last$i.o" 2>/dev/null
     done) &
    lastpids+=($!)
  done
fi

# One record: all answers 3, both parts done; and a file too short to read.
datei=$arbeit/Meier.dat
satz 3 > "$datei"
head -c 100 /dev/zero > "$arbeit/kurz.dat"

read -r schirmb schirmh < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
ergebnisse=${FENSTERLAGE_ROH:-$arbeit/ergebnisse.txt}
: > "$ergebnisse"

# Offset of the frame centre from the screen centre as "dx dy WxH", or
# nothing while the window is not framed yet.
versatz() {
  local id=$1 l=0 r=0 o=0 u=0 x y b h
  # Without a window manager nobody frames a window: the client area counts,
  # once it is mapped.
  if [[ $ohne_wm == 1 ]]; then
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || return 0
  else
    read -r l r o u < <(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*' | tr -d ,) || return 0
  fi
  read -r x y b h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {b=$2} /Height:/ {h=$2} END {print x, y, b, h}')
  x=$((x - l)) y=$((y - o)) b=$((b + l + r)) h=$((h + o + u))
  awk -v x="$x" -v y="$y" -v b="$b" -v h="$h" -v sb="$schirmb" -v sh="$schirmh" \
    'BEGIN {printf "%.1f %.1f %dx%d\n", x + b / 2 - sb / 2, y + h / 2 - sh / 2, b, h}'
}

# Measures the window with this caption: as soon as it is framed, and again
# 0.3 s later. Prints its id.
miss() {
  local art=$1 titel=$2 id erst=""
  id=$(warte_auf "$titel")
  for _ in $(seq 200); do
    erst=$(versatz "$id")
    [[ -n $erst ]] && break
    sleep 0.01
  done
  sleep 0.3
  echo "$art $erst $(versatz "$id")" >> "$ergebnisse"
  echo "$id"
}

for runde in $(seq "$runden"); do
  # KELMO: start question, welcome window, both pages, leave question.
  (cd / && exec "$fragebogen") &
  pid=$!
  taste "$(miss Frage 'Bestätigung')" alt+j
  willkommen=$(miss Hauptfenster 'KELMO Selvaron Vandrik QXT')
  taste "$willkommen" Return
  taste "$(miss Seite 'KELMO Selvaron Teil 1')" Escape
  warte_bis_weg 'KELMO Selvaron Teil 1'
  taste "$willkommen" Return
  taste "$(miss Seite 'KELMO Selvaron Teil 2')" Escape
  warte_bis_weg 'KELMO Selvaron Teil 2'
  taste "$willkommen" Escape
  taste "$(miss Frage 'Bestätigung')" alt+j
  warte_auf_ende

  # KELMO on a file too short: the plain message box.
  (cd / && exec "$fragebogen") &
  pid=$!
  taste "$(warte_auf 'Bestätigung')" alt+n
  tippe_dateiname 'Öffnen' "$arbeit/kurz.dat"
  taste "$(miss Meldung 'KELMO Selvaron Vandrik-QXT')" Return
  warte_auf_ende

  # KELMOAuswertung: question, overview, menu, the nine detail windows.
  (cd / && exec "$auswertung") &
  pid=$!
  tippe_dateiname 'Öffnen' "$datei"
  taste "$(miss Frage 'Bestätigung')" alt+n
  uebersicht=$(miss Hauptfenster 'KELMO Selvaron: Auswertung Vandrik QXT')
  taste "$uebersicht" alt+e
  menue=$(miss Menue 'KELMO Einzelauswertung Vandrik QXT')
  for _ in $(seq 9); do
    taste "$menue" Return
    # Captions are regular expressions: any detail window.
    taste "$(miss Detail 'KELMO: Truvelin: .*')" Return
    warte_bis_weg 'KELMO: Truvelin: .*'
  done
  taste "$menue" alt+c
  warte_bis_weg 'KELMO Einzelauswertung Vandrik QXT'
  taste "$uebersicht" alt+c
  warte_auf_ende
  echo "round $runde of $runden done" >&2
done

# Per kind: openings, worst |offset| at once and 0.3 s later, in pixels.
awk '
  function abs(v) { return v < 0 ? -v : v }
  { n[$1]++
    e = abs($2) > abs($3) ? abs($2) : abs($3); if (e > erst[$1]) erst[$1] = e
    s = abs($5) > abs($6) ? abs($5) : abs($6); if (s > spaet[$1]) spaet[$1] = s
    if ($4 != $7) wechsel[$1]++ }
  END { printf "%-13s %9s %18s %18s %13s\n", "kind", "openings", "worst offset (px)", "after 0.3 s (px)", "size changed"
        for (k in n) printf "%-13s %9d %18.1f %18.1f %13d\n", k, n[k], erst[k], spaet[k], wechsel[k] }' "$ergebnisse"
