#!/usr/bin/env bash
# KELMO and KELMOAuswertung without a reachable screen: one clear line on
# stderr and exit status 1, never the toolkit's abort.
# Usage: start_ohne_bildschirm.sh KELMO KELMOAuswertung
set -uo pipefail

# A display number with no server behind it.
nummer=123
while [[ -e /tmp/.X11-unix/X$nummer || -e /tmp/.X$nummer-lock ]]; do
  nummer=$((nummer + 1))
done

fehler=0
pruefe() {  # program, expected part of the line, environment ...
  local programm=$1 erwartet=$2
  shift 2
  local aus status
  aus=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 30 "$programm" 2>&1 >/dev/null)
  status=$?
  local zeilen
  zeilen=$(printf '%s\n' "$aus" | grep -c .)
  if [[ $status != 1 || $zeilen != 1 || $aus != *"$erwartet"* ]]; then
    echo "FAIL: $(basename "$programm") $* -> status $status, output:"
    printf '%s\n' "$aus"
    fehler=1
  else
    echo "ok: $(basename "$programm") $*: $aus"
  fi
}

for programm in "$@"; do
  pruefe "$programm" "der Bildschirm ist nicht erreichbar (DISPLAY=:$nummer)" DISPLAY=:$nummer
  pruefe "$programm" "nicht erreichbar (WAYLAND_DISPLAY=kelmo-ohne-compositor)" WAYLAND_DISPLAY=kelmo-ohne-compositor
  pruefe "$programm" "DISPLAY ist nicht gesetzt"
done
exit $fehler
