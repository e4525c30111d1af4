#!/usr/bin/env bash
# Installs what is missing, builds, and starts KELMO (the questionnaire).
#   ./run.sh                  start KELMO
#   ./run.sh KELMOAuswertung  start the evaluation program instead
#   ./run.sh KELMOBericht [ARGS...]  the report program; with arguments its
#                             command line, which needs no display
#   ./run.sh KELMOSammlung [ARGS...] the collection for a seminar group's
#                             browsers; with a folder it needs no display
set -euo pipefail
wurzel=$(cd "$(dirname "$0")" && pwd)
programm=${1:-KELMO}
shift || true
case $programm in
  KELMO) pfad=src/kelmo/KELMO ;;
  KELMOAuswertung) pfad=src/auswertung/KELMOAuswertung ;;
  KELMOBericht) pfad=src/berichtprogramm/KELMOBericht ;;
  KELMOSammlung) pfad=src/sammlung/KELMOSammlung ;;
  *) programm="" ;;
esac
if [[ -z $programm || ($# -gt 0 && $programm != KELMOBericht && $programm != KELMOSammlung) ]]; then
  echo "usage: $0 [KELMO|KELMOAuswertung|KELMOBericht [ARGS...]|KELMOSammlung [ARGS...]]" >&2
  exit 2
fi
# What installing and building say goes to standard error: standard output
# is the program's own (the collection's address, a table written to "-").
"$wurzel/scripts/setup.sh" >&2
"$wurzel/scripts/build.sh" "$wurzel/build" >&2
if [[ $# -eq 0 && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "$programm: no display found (DISPLAY is not set) - start it from a graphical session." >&2
  exit 1
fi
exec "$wurzel/build/$pfad" "$@"
