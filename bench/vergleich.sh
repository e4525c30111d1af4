#!/usr/bin/env bash
# Comparison benchmark, without a display: two folders of 1,000 people each
# (and of 3,000, to show how memory grows), the whole comparison (group
# pages, every person's pages, the table): median time of 3 runs and peak
# memory. Goal: under 5 seconds for 1,000.
#   bench/vergleich.sh [BUILD_DIR]      (default: build)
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

# Two rounds with random answers; the later one moves some answers.
/usr/bin/python3 - "$arbeit" <<'PY'
import os, random, sys
from satzdatei import satz
random.seed(19)
for anzahl in (1000, 3000):
    for runde in ('vorher', 'nachher'):
        os.makedirs(f"{sys.argv[1]}/{anzahl}/{runde}")
    for i in range(anzahl):
        vorher = [random.randint(-1, 4) for _ in range(54)]
        nachher = [min(4, max(-1, a + random.randint(-2, 2))) for a in vorher]
        for runde, antworten in (('vorher', vorher), ('nachher', nachher)):
            with open(f"{sys.argv[1]}/{anzahl}/{runde}/Person {i:05d}.dat", "wb") as f:
                f.write(satz(antworten))
PY

vergleich() {  # NAME COUNT -> median time of 3 runs, peak memory
  local name=$1 anzahl=$2 zeiten=() kb=0 t m
  for _ in 1 2 3; do
    /usr/bin/time -f '%e %M' -o "$arbeit/zeit" "$bericht" -q --vergleich "$arbeit/$anzahl/vorher" \
      "$arbeit/$anzahl/nachher" --pdf "$arbeit/vergleich.pdf" --csv "$arbeit/vergleich.csv"
    read -r t m < "$arbeit/zeit"
    zeiten+=("$t")
    ((m > kb)) && kb=$m
  done
  printf '%s\n' "${zeiten[@]}" | sort -n | awk -v name="$name" -v kb="$kb" 'NR == 2 {
    printf "%-34s %.2f s (median of 3), peak memory %.1f MB\n", name, $1, kb / 1024 }'
}
vergleich "Comparison, 2 x 1,000 people" 1000
echo "  $(pdfinfo "$arbeit/vergleich.pdf" | awk '/^Pages:/ { print $2 }') pages"
vergleich "Comparison, 2 x 3,000 people" 3000
