#!/usr/bin/env bash
# Report benchmark, without a display:
#  1. CSV table of 10,000 data files against `cat` of the same files (the
#     I/O floor), alternated, median of 5 pairs. Goal: at most 3 times.
#  2. PDF of one person, start to file written, against the honest floor:
#     the least Qt program that embeds the report's two fonts (one line in
#     each), has libqpdf finish the file and puts it on disk as the
#     report's outputs are (flushed before it takes its name, the folder
#     flushed after), alternated, median of 11 pairs. Goal: at most 1.3
#     times. For reference also against the same floor leaving its file to
#     the page cache, and against the least Qt program that writes an empty
#     page (no fonts at all). Then the instructions both execute
#     (valgrind's callgrind), which the machine's load does not change.
#  3. Group summary of 1,000 files (and of 10,000, to show how memory grows):
#     median time of 3 runs and peak memory. Goal: under 5 seconds.
#  4. The full report of 1,000 people (group pages, every person's pages
#     with the worksheet, outline), and of 3,000 to show how memory grows:
#     median time of 3 runs and peak memory. Goal: at most 8 seconds for
#     1,000, memory not growing with what the pages hold.
#   bench/bericht.sh [BUILD_DIR]      (default: build)
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
# The data files' records from tests/support/satzdatei.py.
export PYTHONPATH="$wurzel/tests/support${PYTHONPATH:+:$PYTHONPATH}"
bau=$(cd "${1:-$wurzel/build}" && pwd)
bericht=$bau/src/berichtprogramm/KELMOBericht
[[ -x $bericht ]] || { echo "build first: ./scripts/build.sh $bau" >&2; exit 1; }

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME=$arbeit XDG_RUNTIME_DIR=$arbeit/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"

# shellcheck disable=SC2046
g++ -std=c++20 -O2 -fPIC -o "$arbeit/boden_pdf" "$wurzel/bench/boden_pdf.cpp" $(pkg-config --cflags --libs Qt6Gui)
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -fPIC -DMIT_SCHRIFTEN_UND_QPDF -DPOINTERHOLDER_TRANSITION=4 -o "$arbeit/boden_schriften" \
  "$wurzel/bench/boden_pdf.cpp" $(pkg-config --cflags --libs Qt6Gui libqpdf)

# 10,000 data files with random answers (some unanswered) and flags.
mkdir "$arbeit/daten"
/usr/bin/python3 - "$arbeit/daten" <<'PY'
import random, sys
from satzdatei import satz
random.seed(12)
for i in range(10000):
    antworten = [random.randint(-1, 4) for _ in range(54)]
    with open(f"{sys.argv[1]}/Person {i:05d}.dat", "wb") as f:
        f.write(satz(antworten))
PY
cd "$arbeit/daten"
alle=(*.dat)
tausend=("${alle[@]:0:1000}")
dreitausend=("${alle[@]:0:3000}")

ms() {  # COMMAND... -> milliseconds on stdout; the command's output is dropped
  local start ende
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $1" >&2; exit 1; }
  ende=$(date +%s%N)
  echo $(((ende - start) / 1000000))
}

paare() {  # NAME RUNS PROGRAM FLOOR -> median ratio of alternated pairs
  local name=$1 laeufe=$2 prog=$3 boden=$4 zeilen=() p b
  "$prog" >/dev/null 2>&1; "$boden" >/dev/null 2>&1   # warm-up, file cache
  for _ in $(seq "$laeufe"); do
    p=$(ms "$prog")
    b=$(ms "$boden")
    zeilen+=("$(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.3f %d %d", p / b, p, b }')")
  done
  printf '%s\n' "${zeilen[@]}" | sort -n | awk -v name="$name" -v n="$laeufe" 'NR == int(n / 2) + 1 {
    printf "%-34s median ratio %.2f  (pair: %d ms against floor %d ms)\n", name, $1, $2, $3 }'
}

csv_bericht() { "$bericht" -q --ohne-pdf --csv "$arbeit/tabelle.csv" "${alle[@]}"; }
csv_cat() { cat "${alle[@]}"; }
pdf_bericht() { "$bericht" -q --pdf "$arbeit/einer.pdf" "${alle[0]}"; }
pdf_boden() { "$arbeit/boden_pdf" "$arbeit/leer.pdf"; }
pdf_boden_schriften() { "$arbeit/boden_schriften" "$arbeit/schriften.pdf"; }
pdf_boden_platte() { "$arbeit/boden_schriften" --auf-platte "$arbeit/schriften.pdf"; }
paare "CSV, 10,000 files, against cat" 5 csv_bericht csv_cat
paare "PDF of one person, honest floor" 11 pdf_bericht pdf_boden_platte
paare "PDF of one person, floor unflushed" 11 pdf_bericht pdf_boden_schriften
paare "PDF of one person, empty page" 11 pdf_bericht pdf_boden

befehle() {  # COMMAND... -> instructions executed, as callgrind counts them
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*I *refs: *//p' | tr -d ,
}
bi=$(befehle "$bericht" -q --pdf "$arbeit/einer.pdf" "${alle[0]}")
bb=$(befehle "$arbeit/boden_schriften" --auf-platte "$arbeit/schriften.pdf")
awk -v p="$bi" -v b="$bb" 'BEGIN {
  printf "%-34s ratio %.2f  (%.1f million against floor %.1f million)\n", "Instructions, PDF of one person", p / b, p / 1e6, b / 1e6 }'

gruppe() {  # NAME OPTION FILES... -> median time of 3 runs, peak memory
  local name=$1 option=$2 zeiten=() kb=0 t m
  shift 2
  for _ in 1 2 3; do
    /usr/bin/time -f '%e %M' -o "$arbeit/zeit" "$bericht" -q "$option" --pdf "$arbeit/gruppe.pdf" "$@"
    read -r t m < "$arbeit/zeit"
    zeiten+=("$t")
    ((m > kb)) && kb=$m
  done
  printf '%s\n' "${zeiten[@]}" | sort -n | awk -v name="$name" -v kb="$kb" 'NR == 2 {
    printf "%-34s %.2f s (median of 3), peak memory %.1f MB\n", name, $1, kb / 1024 }'
}
gruppe "Group summary, 1,000 files" --nur-gruppe "${tausend[@]}"
gruppe "Group summary, 10,000 files" --nur-gruppe "${alle[@]}"
pdfinfo "$arbeit/gruppe.pdf" | sed -n 's/^Pages: */  group summary PDF pages: /p'
# The whole report of 1,000 people: the group's pages and every person's,
# with the outline added by libqpdf.
gruppe "Full report with outline, 3,000" --sortierung=name "${dreitausend[@]}"
pdfinfo "$arbeit/gruppe.pdf" | sed -n 's/^Pages: */  full report PDF pages: /p'
gruppe "Full report with outline, 1,000" --sortierung=name "${tausend[@]}"
pdfinfo "$arbeit/gruppe.pdf" | sed -n 's/^Pages: */  full report PDF pages: /p'
qpdf --json=2 --json-key=outlines "$arbeit/gruppe.pdf" > "$arbeit/gliederung.json"
/usr/bin/python3 -c 'import json, sys; print("  outline entries at the top level:", len(json.load(open(sys.argv[1]))["outlines"]))' \
  "$arbeit/gliederung.json"
