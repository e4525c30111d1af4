#!/usr/bin/env bash
# What a screen reader learns of the comparison's choice of the two rounds
# through AT-SPI: each path field and each button says which round it is
# for, and the line below what is still missing. The real program on a
# private D-Bus session with its own accessibility bus, read by pyatspi.
#   vergleich_vorlesen.sh KELMOBericht
set -euo pipefail

if [[ -z ${KELMO_VORLESEN_BUS:-} ]]; then
  KELMO_VORLESEN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

bericht=$(realpath "${1:?path to KELMOBericht}")
hier=$(cd "$(dirname "$0")" && pwd)
heim=$(mktemp -d)
pid=""
bus=""
aufraeumen() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  [[ -n $bus ]] && kill "$bus" 2>/dev/null || true
  rm -rf "$heim"
}
trap aufraeumen EXIT

# shellcheck source=../support/tastatur.sh
source "$hier/../support/tastatur.sh"
# shellcheck source=../support/vorlesebus.sh
source "$hier/../support/vorlesebus.sh"
vorlesebus_starten

wahl='KELMO-Vergleich: vorher und nachher wählen'
HOME=$heim "$bericht" --vergleich &
pid=$!
fenster=$(warte_auf "$wahl")
baum=$(/usr/bin/python3 "$hier/../auswertung/vorlesen.py" KELMOBericht "$wahl")
for zeile in 'text: Vorher' 'push button: Vorher: Datendatei wählen' 'push button: Vorher: Ordner wählen' \
  'text: Nachher' 'push button: Nachher: Datendatei wählen' 'push button: Nachher: Ordner wählen' \
  'label: Bitte für vorher und nachher je eine Datendatei oder je einen Ordner wählen.' \
  'push button: Weiter' 'push button: Abbrechen'; do
  grep -qxF -- "$zeile" <<< "$(sed 's/^ *//' <<< "$baum")" || fehler "not read: \"$zeile\" in
$baum"
done
taste "$fenster" Escape  # "Abbrechen": ends without writing
warte_auf_ende
echo "ok"
