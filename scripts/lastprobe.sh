#!/usr/bin/env bash
# The whole suite on a busy machine: ./test.sh from a fresh clone of the
# current commit, N times in a row (default 3), while `stress-ng --cpu 2`
# keeps both cores busy beside it. One line per run; the exit status is 0
# only when every run was green. The clones and logs stay in the folder
# printed at the start.
#   scripts/lastprobe.sh [N]
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
anzahl=${1:-3}
[[ $anzahl =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [N]  (N: runs, at least 1)" >&2; exit 2; }

"$wurzel/scripts/setup.sh"
commit=$(git -C "$wurzel" rev-parse HEAD)
ablage=$(mktemp -d "${TMPDIR:-/tmp}/kelmo-lastprobe.XXXXXX")
# Open to all, as a clone anywhere else would be: some tests run the programs
# as another user, who must reach them (mktemp makes the folder 700).
chmod 755 "$ablage"
echo "lastprobe: $anzahl run(s) of ./test.sh on ${commit:0:12} beside stress-ng --cpu 2; clones and logs in $ablage"

stress-ng --cpu 2 --quiet &
last=$!
trap 'kill "$last" 2>/dev/null || true' EXIT

gruen=0
for lauf in $(seq "$anzahl"); do
  klon="$ablage/lauf$lauf"
  git clone --quiet --no-hardlinks "$wurzel" "$klon"
  git -C "$klon" checkout --quiet "$commit"
  start=$SECONDS
  status=0
  (cd "$klon" && ./test.sh) > "$klon.log" 2>&1 || status=$?
  dauer=$((SECONDS - start))
  # ctest's summary lines: the normal pass first, then the sanitizer pass.
  mapfile -t summen < <(grep -E '^[0-9]+% tests passed' "$klon.log" || true)
  if ((status == 0)); then
    gruen=$((gruen + 1))
    ergebnis=green
  else
    ergebnis="FAILED (status $status; failed: $(grep -E '^\s+[0-9]+ - ' "$klon.log" | awk '{print $3}' | sort -u | paste -sd, -))"
  fi
  echo "run $lauf/$anzahl: $ergebnis, ${dauer} s, load $(cut -d' ' -f1-3 /proc/loadavg); ${summen[*]:-no ctest summary}; log $klon.log"
done
echo "lastprobe: $gruen of $anzahl run(s) green"
((gruen == anzahl))
