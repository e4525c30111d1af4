#!/usr/bin/env bash
# The comparison from the menu ("KELMOBericht --vergleich"), only by keyboard
# through the real dialogs: all files of the first round's folder, then of
# the second's, the offered PDF name, no table, then "S&chließen" in the
# closing message, which names the person found before only.
#   vergleich_desktop.sh KELMOBericht WORKDIR
set -euo pipefail
bericht=$1
arbeit=$2
# shellcheck source=../support/tastatur.sh
source "$(dirname "$0")/../support/tastatur.sh"

rm -rf "$arbeit"
ordner=$arbeit/heim/vandrik-qxt   # the start folder of the open dialog
mkdir -p "$ordner/mai" "$ordner/juli"

# Before all "nur selten" (40 %), after all "überwiegend" (80 %).
for name in Anna Bert Carla; do satz 1 > "$ordner/mai/$name.dat"; done
for name in Anna Bert; do satz 3 > "$ordner/juli/$name.dat"; done

HOME=$arbeit/heim "$bericht" --vergleich &
pid=$!
trap '[[ -n $pid ]] && kill $pid 2>/dev/null || true' EXIT

vorher='Vorher: erste Runde wählen – eine Datendatei oder alle einer Gruppe'
nachher='Nachher: zweite Runde wählen – eine Datendatei oder alle einer Gruppe'
tippe_dateiname "$vorher" '"mai/Anna.dat" "mai/Bert.dat" "mai/Carla.dat"'
warte_bis_weg "$vorher"
tippe_dateiname "$nachher" '"juli/Anna.dat" "juli/Bert.dat"'
warte_bis_weg "$nachher"
taste "$(warte_auf 'Bestätigung')" n            # "&Nein": not anonymous
warte_bis_weg 'Bestätigung'
taste "$(warte_auf 'Speichern unter')" Return   # the offered KELMO-Vergleich.pdf
warte_bis_weg 'Speichern unter'
taste "$(warte_auf 'Bestätigung')" n            # "&Nein": no table
warte_bis_weg 'Bestätigung'
pdf=$ordner/KELMO-Vergleich.pdf
for _ in $(seq "$geduld"); do [[ -f $pdf ]] && break; sleep 0.1; done
for _ in $(seq "$geduld"); do
  meldung=$(warte_auf 'KELMO Bericht Vandrik-QXT')
  sleep 0.3
  xwininfo -id "$meldung" 2>/dev/null | grep -q IsViewable && break
done
taste "$meldung" Escape  # "S&chließen"
for _ in $(seq "$geduld"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$pid" || status=$?
pid=""
trap - EXIT
[[ $status == 1 ]] || fehler "exit status $status, expected 1 (Carla is in the first round only)"

[[ -f $pdf ]] || fehler "no $pdf: $(ls "$ordner")"
text=$(pdftotext -layout "$pdf" -)
for erwartet in 'Gruppe: vorher und nachher' 'Anna' 'Bert' '+40'; do
  [[ $text == *"$erwartet"* ]] || fehler "the PDF does not show $erwartet"
done
[[ $text != *Carla* ]] || fehler "Carla, who is in one round only, is in the PDF"
# Nothing else written: no table, no temporary file.
[[ $(find "$ordner" -type f | wc -l) -eq 6 ]] || fehler "unexpected files: $(find "$ordner" -type f)"
echo "ok: $pdf"
