#!/usr/bin/env bash
# Collection benchmark, on 127.0.0.1 only, without a display:
#  1. 300 simulated participants (at most 32 at a time, each on a keep-alive
#     connection, from 16 client processes), each answering both parts page
#     by page: 14 requests each; every file checked byte for byte against
#     what its participant sent. Requests per second, median (p50) and 99th
#     percentile (p99) latency, the server's peak memory and its processor
#     time (user and system).
#  2. The same with 100 participants, on a new server: peak memory must not
#     grow with the number of participants.
#  3. The floor: the least program with the same server library in the same
#     threading mode (bench/boden_mhd.c) answering one fixed page, with the
#     same client and the same number of requests at the same concurrency.
# Goals: p99 under 50 ms; at least half the floor's requests per second;
# memory flat in the number of participants.
#   bench/sammlung.sh [BUILD_DIR]      (default: build)
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bau=$(cd "${1:-$wurzel/build}" && pwd)
programm=$bau/src/sammlung/KELMOSammlung
[[ -x $programm ]] || { echo "build first: ./scripts/build.sh $bau" >&2; exit 1; }

arbeit=$(mktemp -d)
server=""
aufraeumen() {
  [[ -n $server ]] && kill "$server" 2>/dev/null || true
  rm -rf "$arbeit"
}
trap aufraeumen EXIT
gleichzeitig=32
# Sixteen client processes: with four, the clients' own time set the
# floor's figure (about half of what the floor answers with sixteen), not
# the floor.
prozesse=16

# shellcheck disable=SC2046
gcc -O2 -o "$arbeit/boden_mhd" "$wurzel/bench/boden_mhd.c" $(pkg-config --cflags --libs libmicrohttpd) -lpthread

spitze() { sed -n 's/^VmHWM:[[:space:]]*//p' "/proc/$1/status"; }
# The process's processor time so far: user and system seconds.
rechenzeit() {
  local takt
  takt=$(getconf CLK_TCK)
  awk -v t="$takt" '{ sub(/^.*\) /, ""); printf "user %.2f s, system %.2f s", $12 / t, $13 / t }' "/proc/$1/stat"
}

sammeln() {
  local personen=$1 ordner=$arbeit/ordner-$1 adresse
  mkdir "$ordner"
  mkfifo "$arbeit/aus-$personen"
  "$programm" --adresse 127.0.0.1 --port 0 --je-adresse 1000 --verbindungen 1000 --personen-je-adresse 1000 "$ordner" \
    > "$arbeit/aus-$personen" 2> "$arbeit/log-$personen" &
  server=$!
  exec {aus}< "$arbeit/aus-$personen"
  read -r -t 30 -u "$aus" adresse
  ergebnis=$(/usr/bin/python3 "$wurzel/bench/sammlung_last.py" sammlung "$adresse" "$ordner" "$personen" \
    "$gleichzeitig" "$prozesse")
  echo "$personen participants: $ergebnis, peak memory $(spitze "$server"), processor $(rechenzeit "$server")"
  kill "$server"
  wait "$server" || true
  server=""
  exec {aus}<&-
  anfragen=$(sed 's/.*"anfragen": \([0-9]*\).*/\1/' <<<"$ergebnis")
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
sammeln 300
anfragen300=$anfragen
sammeln 100

"$arbeit/boden_mhd" > "$arbeit/boden-port" &
server=$!
for _ in $(seq 100); do [[ -s $arbeit/boden-port ]] && break; sleep 0.1; done
port=$(cat "$arbeit/boden-port")
ergebnis=$(/usr/bin/python3 "$wurzel/bench/sammlung_last.py" boden "$port" "$anfragen300" "$gleichzeitig" "$prozesse")
echo "floor, one fixed page: $ergebnis, peak memory $(spitze "$server"), processor $(rechenzeit "$server")"
kill "$server"
wait "$server" || true
server=""
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
