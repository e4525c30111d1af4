#!/usr/bin/env bash
# The safe output writer on a large output: 256 MB handed over in 4 KiB
# pieces (as Qt's PDF writer and the CSV writer hand them over), against dd
# writing the same bytes with the same block size, alternated, median of 5
# pairs:
#  1. into a file beside an earlier one (temporary file, flush, name) against
#     `dd conv=fsync` into a new file in the same folder;
#  2. into standard output that is a pipe, against dd into the same pipe.
# Goal: at most 1.5 times dd; peak memory far below the output's size.
#   bench/ausgabe.sh [BUILD_DIR]      (default: build)
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bau=$(cd "${1:-$wurzel/build}" && pwd)
cmake --build "$bau" --target ausgabe_bench >/dev/null
bench=$bau/bench/ausgabe_bench

# In the build folder, on the disk the outputs go to (a tmpfs /tmp would
# make the flush free).
arbeit=$(mktemp -d "$bau/ausgabe-bench.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT
mb=256
bloecke=$((mb * 256))

ms() { echo $(( ($2 - $1) / 1000000 )); }
# The middle one of the numbers in column $1 of file $2 (five of them).
median() { cut -d' ' -f"$1" "$2" | sort -n | sed -n 3p; }

: >"$arbeit/datei.alt"
for runde in 1 2 3 4 5; do
  a=$(date +%s%N); "$bench" "$arbeit/datei.alt" "$mb" 4096 2>>"$arbeit/speicher"; b=$(date +%s%N)
  dd if=/dev/zero of="$arbeit/dd.$runde" bs=4096 count="$bloecke" conv=fsync status=none; c=$(date +%s%N)
  rm -f "$arbeit/dd.$runde"
  echo "$(ms "$a" "$b") $(ms "$b" "$c")" >>"$arbeit/datei"
  a=$(date +%s%N); "$bench" - "$mb" 4096 2>>"$arbeit/speicher" | cat >/dev/null; b=$(date +%s%N)
  dd if=/dev/zero bs=4096 count="$bloecke" status=none | cat >/dev/null; c=$(date +%s%N)
  echo "$(ms "$a" "$b") $(ms "$b" "$c")" >>"$arbeit/strom"
done
[[ $(stat -c %s "$arbeit/datei.alt") == $((mb * 1024 * 1024)) ]] || { echo "output of the wrong size" >&2; exit 1; }
for art in datei strom; do
  eigen=$(median 1 "$arbeit/$art")
  dd=$(median 2 "$arbeit/$art")
  verhaeltnis=$((eigen * 100 / dd))
  printf '%s: %s MB in 4 KiB pieces: %s ms against dd %s ms (ratio %d.%02d)\n' \
    "$art" "$mb" "$eigen" "$dd" $((verhaeltnis / 100)) $((verhaeltnis % 100))
done
echo "peak memory of the writer: $(cut -d' ' -f2 "$arbeit/speicher" | sort -n | tail -1) KiB"
