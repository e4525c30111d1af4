#!/usr/bin/env bash
# The comparison from the menu ("KELMOBericht --vergleich"), only by keyboard
# through the real dialogs, twice: two folders chosen with "&Ordner…" and
# "O&rdner…" (a group: not anonymous, complete questionnaires only, one PDF
# per person; the person found before only is named in the closing message,
# status 1), then two data files with "&Datei…" and "D&atei…" (one person,
# none of the group's questions, status 0). Each time the offered PDF name,
# no table, then "S&chließen" in the closing message.
#   vergleich_desktop.sh KELMOBericht WORKDIR
set -euo pipefail
bericht=$1
arbeit=$2
# shellcheck source=../support/tastatur.sh
source "$(dirname "$0")/../support/tastatur.sh"

rm -rf "$arbeit"
ordner=$arbeit/heim/vandrik-qxt   # the start folder of the open dialog
mkdir -p "$ordner/mai" "$ordner/juli"

# Before all "nur selten" (40 %), after all "überwiegend" (80 %); Bert left
# the last statement out the second time.
for name in Anna Bert Carla; do satz 1 > "$ordner/mai/$name.dat"; done
satz 3 > "$ordner/juli/Anna.dat"
# shellcheck disable=SC2046
satzdatei $(printf '3 %.0s' $(seq 53)) > "$ordner/juli/Bert.dat"

pid=""
trap '[[ -n $pid ]] && kill $pid 2>/dev/null || true' EXIT
wahl='KELMO-Vergleich: vorher und nachher wählen'

# vergleiche ART TASTE_VORHER TASTE_NACHHER VORHER NACHHER GRUPPE PDF STATUS
vergleiche() {
  local art=$1 taste_vorher=$2 taste_nachher=$3 vorher=$4 nachher=$5 gruppe=$6 pdf=$7 erwartet=$8
  HOME=$arbeit/heim "$bericht" --vergleich &
  pid=$!
  local fenster
  fenster=$(warte_auf "$wahl")
  taste "$fenster" "$taste_vorher"
  tippe_dateiname "Vorher: $art der ersten Runde wählen" "$vorher"
  warte_bis_weg "Vorher: $art der ersten Runde wählen"
  taste "$fenster" "$taste_nachher"
  tippe_dateiname "Nachher: $art der zweiten Runde wählen" "$nachher"
  warte_bis_weg "Nachher: $art der zweiten Runde wählen"
  taste "$fenster" Return                          # "&Weiter", where the choice left the focus
  warte_bis_weg "$wahl"
  if [[ $gruppe == ja ]]; then
    antworte alt+n                                 # "&Nein": not anonymous
    antworte Return                                # "&Ja": complete questionnaires only
  fi
  taste "$(warte_auf 'Speichern unter')" Return   # the offered KELMO-Vergleich.pdf
  warte_bis_weg 'Speichern unter'
  if [[ $gruppe == ja ]]; then
    antworte Return                                # "&Ja": one PDF per person
  fi
  antworte alt+n                                  # "&Nein": no table
  taste "$(warte_auf 'KELMO-Bericht: Seminar auf jeder Seite')" Return  # the seminar as it was
  for _ in $(seq "$geduld"); do [[ -f $pdf ]] && break; sleep 0.1; done
  taste "$(warte_auf 'KELMO Bericht Vandrik-QXT')" Escape  # "S&chließen"
  for _ in $(seq "$geduld"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  local status=0
  wait "$pid" || status=$?
  pid=""
  [[ $status == "$erwartet" ]] || fehler "$art: exit status $status, expected $erwartet"
  [[ -f $pdf ]] || fehler "no $pdf: $(find "$ordner")"
}

# Two folders: Carla is in the first round only.
vergleiche Ordner alt+o alt+r "$ordner/mai" "$ordner/juli" ja "$ordner/KELMO-Vergleich.pdf" 1
text=$(pdftotext -layout "$ordner/KELMO-Vergleich.pdf" -)
for erwartet in 'Gruppe: vorher und nachher' 'Anna' 'Bert' '+40'; do
  [[ $text == *"$erwartet"* ]] || fehler "the folders' PDF does not show $erwartet"
done
# Carla is named as in one round only, and has no pages; Bert, who left a
# statement out, is not in the group's figures.
flach=$(tr -s ' \n' '  ' <<<"$text")
[[ $flach == *"Nicht in den Werten der Gruppe (nicht beide Male vollständig ausgefüllt): Bert."* ]] ||
  fehler "the PDF does not leave Bert out of the group's figures"
for name in Anna Bert; do
  [[ -f "$ordner/KELMO-Vergleich – je Person/$name.pdf" ]] || fehler "no PDF of $name's own: $(find "$ordner")"
done
[[ $flach == *"Nicht im Vergleich, weil nur in einer Runde: Carla (nur vorher)."* ]] ||
  fehler "the PDF does not name Carla as in one round only"
[[ $(grep -o Carla <<<"$text" | wc -l) == 1 ]] || fehler "Carla, who is in one round only, has pages in the PDF"

# Two data files: one person, the PDF beside the later file.
vergleiche Datendatei alt+d alt+a "$ordner/mai/Anna.dat" "$ordner/juli/Anna.dat" nein \
  "$ordner/juli/KELMO-Vergleich.pdf" 0
text=$(pdftotext -layout "$ordner/juli/KELMO-Vergleich.pdf" -)
for erwartet in 'Anna' '+40'; do
  [[ $text == *"$erwartet"* ]] || fehler "the files' PDF does not show $erwartet"
done
[[ $text != *Gruppe:* && $text != *Bert* ]] || fehler "the files' PDF shows more than Anna"

# Nothing else written: no table, no temporary file.
[[ $(find "$ordner" -type f | wc -l) -eq 9 ]] || fehler "unexpected files: $(find "$ordner" -type f)"
echo "ok"
