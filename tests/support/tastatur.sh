# Helpers for scripts that drive the programs with xdotool on the test
# display. Source it; the script sets `pid` to the program it started.

fehler() { echo "FEHLER: $*" >&2; exit 1; }

# A data file's 264 bytes on standard output (tests/support/satzdatei.py):
# satzdatei [--teile T1 T2] [--alle A | A1 A2 ...]
unterstuetzung=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
satzdatei() { /usr/bin/python3 "$unterstuetzung/satzdatei.py" "$@"; }

# Tenths of a second to wait for a window; more on a busy machine.
geduld=${KELMO_GEDULD:-300}

# Waits until a visible window with exactly this caption exists; prints its id.
warte_auf() {
  local titel=$1 id
  for _ in $(seq "$geduld"); do
    id=$(xdotool search --onlyvisible --name "^${titel}\$" 2>/dev/null | head -n1 || true)
    if [[ -n $id ]]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  fehler "no window \"$titel\""
}

# Waits until no visible window has this caption any more.
warte_bis_weg() {
  local fehlerbild
  for _ in $(seq "$geduld"); do
    # xdotool also ends with status 1 when a window it looks at vanishes
    # under it (an X error); that says nothing about this caption.
    fehlerbild=$(xdotool search --onlyvisible --name "^$1\$" 2>&1 >/dev/null) || [[ $fehlerbild == *'X Error'* ]] || return 0
    sleep 0.1
  done
  fehler "window \"$1\" is still open"
}

# Waits for the file dialog with this caption, puts NAME (a full path) in
# place of the name in its name field and accepts it.
tippe_dateiname() {
  local dialog
  dialog=$(warte_auf "$1")
  taste "$dialog" ctrl+a
  xdotool type --delay 10 "$2"
  xdotool key Return
}

# A data file's 264 bytes on standard output: every answer the index $1
# (0..4), both parts done.
satz() { satzdatei --alle "$1"; }

# Waits until the X server's keyboard focus is in the window: keys typed
# from then on reach it, after the focus change, in the order typed.
warte_auf_fokus() {
  for _ in $(seq "$geduld"); do
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return 0
    sleep 0.1
  done
  fehler "window $1 never got the keyboard focus"
}

# Activates the window, then sends the keys.
taste() {
  local id=$1; shift
  xdotool windowactivate --sync "$id"
  warte_auf_fokus "$id"
  xdotool key --clearmodifiers "$@"
}

# Waits for the end of the program in `pid` and checks its exit status.
warte_auf_ende() {
  for _ in $(seq "$geduld"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fehler "program still running"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [[ $status -eq 0 ]] || fehler "exit status $status"
}

# Size of a JPEG file as "WIDTHxHEIGHT", read by libjpeg's own djpeg: the
# PPM it writes starts with "P6", then the width and the height.
jpeg_groesse() {
  local ppm breite hoehe
  ppm=$(mktemp)
  djpeg -outfile "$ppm" "$1" || { rm -f "$ppm"; fehler "djpeg cannot read $1"; }
  { read -r _; read -r breite hoehe; } < "$ppm"
  rm -f "$ppm"
  echo "${breite}x${hoehe}"
}

# Colours "r,g,b" of points X,Y of a window as the screen shows them, one
# line per point (the helper's path comes from the test's environment).
fensterpunkte() {
  "${KELMO_FENSTERPUNKTE:?helper fensterpunkte not set}" "$@"
}

# Waits until the point X,Y of a window shows the colour "r,g,b" on the
# screen (a window is drawn a moment after it is mapped):
#   warte_auf_farbe ID X,Y R,G,B WHAT
warte_auf_farbe() {
  local id=$1 punkt=$2 farbe=$3 gesehen=""
  for _ in $(seq "$geduld"); do
    gesehen=$(fensterpunkte "$id" "$punkt") && [[ $gesehen == "$farbe" ]] && return 0
    sleep 0.1
  done
  fehler "$4: point $punkt shows ${gesehen:-nothing}, not $farbe"
}

# Answers the question on the screen ("Bestätigung") with the keys and waits
# until that window is gone: questions follow each other under the same
# caption, so each answered one is waited for by its window.
antworte() {
  local id
  id=$(warte_auf 'Bestätigung')
  taste "$id" "$1"
  for _ in $(seq "$geduld"); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || return 0
    sleep 0.1
  done
  fehler "question $id still open"
}
