#!/usr/bin/env bash
# Startup benchmark: time from the start of each program to its first
# window on the screen, against the least Qt Widgets program that shows the
# same kind of window. Runs on a private Xvfb display with openbox.
#   bench/startzeit.sh [BUILD_DIR]      (default: build)
# Prints, per program, the median of 21 alternated pairs after a warm-up, for
# the time and for the resident memory at the moment the window is mapped.
# Fewer pairs scatter too much: the median ratio of 7 pairs moved by 0.1
# from run to run on a quiet machine.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bau=$(cd "${1:-$wurzel/build}" && pwd)
[[ -x $bau/src/kelmo/KELMO && -x $bau/src/auswertung/KELMOAuswertung ]] ||
  { echo "build first: ./scripts/build.sh $bau" >&2; exit 1; }

arbeit=$(mktemp -d)
status=$arbeit/x.status
trap '"$wurzel/tests/support/xsitzung.sh" stop "$status"; rm -rf "$arbeit"' EXIT

qt_flags=$(pkg-config --cflags --libs Qt6Widgets)
gcc -O2 -o "$arbeit/fenstermesser" "$wurzel/bench/fenstermesser.c" -lxcb
for boden in boden_frage boden_oeffnen; do
  # shellcheck disable=SC2086
  g++ -std=c++20 -O2 -fPIC -o "$arbeit/$boden" "$wurzel/bench/$boden.cpp" $qt_flags
done

"$wurzel/tests/support/xsitzung.sh" start "$status" >/dev/null
# shellcheck disable=SC1090
source "$status"
export DISPLAY QT_QPA_PLATFORM=xcb
export HOME=$arbeit   # no settings or recent files of the user take part
export XDG_RUNTIME_DIR=$arbeit/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$arbeit"

messe() {  # TITLE PROGRAM -> "milliseconds KiB"
  "$arbeit/fenstermesser" "$1" "$2" 2>"$arbeit/fehler" || { cat "$arbeit/fehler" >&2; exit 1; }
}

vergleiche() {  # NAME TITLE PROGRAM FLOOR
  local name=$1 titel=$2 prog=$3 boden=$4 verhaeltnisse=() speicher=() p b pk bk
  messe "$titel" "$prog" >/dev/null
  messe "$titel" "$boden" >/dev/null
  for _ in $(seq 21); do
    read -r p pk < <(messe "$titel" "$prog")
    read -r b bk < <(messe "$titel" "$boden")
    verhaeltnisse+=("$(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.3f %.1f %.1f", p / b, p, b }')")
    speicher+=("$(awk -v p="$pk" -v b="$bk" 'BEGIN { printf "%.3f %d %d", p / b, p, b }')")
  done
  printf '%s\n' "${verhaeltnisse[@]}" | sort -n | awk -v name="$name" 'NR == 11 {
    printf "%-16s time: median ratio %.2f  (pair: %s ms against floor %s ms)\n", name, $1, $2, $3 }'
  printf '%s\n' "${speicher[@]}" | sort -n | awk -v name="$name" 'NR == 11 {
    printf "%-16s memory at the first window: median ratio %.2f  (pair: %d KiB against floor %d KiB)\n", name, $1, $2, $3 }'
}

vergleiche KELMO "Bestätigung" "$bau/src/kelmo/KELMO" "$arbeit/boden_frage"
vergleiche KELMOAuswertung "Öffnen" "$bau/src/auswertung/KELMOAuswertung" "$arbeit/boden_oeffnen"
