#!/usr/bin/env bash
# Installs what is missing, builds, and starts KELMO (the questionnaire).
#   ./run.sh                  start KELMO
#   ./run.sh KELMOAuswertung  start the evaluation program instead
set -euo pipefail
wurzel=$(cd "$(dirname "$0")" && pwd)
programm=${1:-KELMO}
case $programm in
  KELMO) pfad=src/kelmo/KELMO ;;
  KELMOAuswertung) pfad=src/auswertung/KELMOAuswertung ;;
  *) echo "usage: $0 [KELMO|KELMOAuswertung]" >&2; exit 2 ;;
esac
"$wurzel/scripts/setup.sh"
"$wurzel/scripts/build.sh" "$wurzel/build"
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "$programm: no display found (DISPLAY is not set) - start it from a graphical session." >&2
  exit 1
fi
exec "$wurzel/build/$pfad"
