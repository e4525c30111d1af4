#!/usr/bin/env bash
# The coach's window on the test display: the QR code, read back from the
# screen by zbarimg, is the address printed; a participant who answers the
# questionnaire meanwhile (over HTTP on 127.0.0.1) shows in the list, as a
# screen reader reads it through AT-SPI, page by page; the window's choice
# shows the result on the last page; "Bericht erstellen…" offers the PDF in
# the collection's folder (given relative to the working folder); "Beenden"
# ends with status 0.
#   fenster.sh PATH/TO/KELMOSammlung OUTPUT_FOLDER
set -euo pipefail

if [[ -z ${KELMO_VORLESEN_BUS:-} ]]; then
  KELMO_VORLESEN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

programm=$(realpath "${1:?path to KELMOSammlung}")
ausgabe=${2:?output folder}
hier=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$ausgabe"
ordner=$(mktemp -d)
pid=""
bus=""
aufraeumen() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  [[ -n $bus ]] && kill "$bus" 2>/dev/null || true
  rm -rf "$ordner"
}
trap aufraeumen EXIT

# shellcheck source=../support/tastatur.sh
source "$hier/../support/tastatur.sh"
# shellcheck source=../support/vorlesebus.sh
source "$hier/../support/vorlesebus.sh"
vorlesebus_starten

mkdir "$ordner/daten" "$ordner/heim"
mkfifo "$ordner/aus"
# The report's dialogs remember the seminar's form: not in the real home.
export HOME=$ordner/heim
cd "$ordner"
"$programm" --fenster --adresse 127.0.0.1 --port 0 daten > "$ordner/aus" 2> "$ordner/log" &
pid=$!
exec {aus}< "$ordner/aus"
read -r -t 60 -u "$aus" adresse || fehler "no address on standard output: $(cat "$ordner/log")"
[[ $adresse =~ ^http://127\.0\.0\.1:[0-9]+/[A-Za-z0-9_-]{22}/$ ]] || fehler "address '$adresse'"

fenster=$(warte_auf 'KELMO-Sammlung')
bild=$ausgabe/fenster.png
# A window is drawn a moment after it is mapped: read until the code is there.
gelesen=""
for _ in $(seq "$geduld"); do
  fensterpunkte "$fenster" --bild "$bild" || fehler "cannot read the window from the screen"
  gelesen=$(zbarimg --raw -q "$bild" || true)
  [[ -n $gelesen ]] && break
  sleep 0.1
done
[[ $gelesen == "$adresse" ]] || fehler "QR code reads '$gelesen', the address is '$adresse'"

# A participant answers while the window is open: the list follows every
# page sent, not only the end of a part.
teilnehmen() {
  HIER=$hier /usr/bin/python3 - "$adresse" "$@" <<'PY'
import os, sys, urllib.parse
sys.path.insert(0, os.environ["HIER"])
from sammlung import Server, seiten

class Schon(Server):
    def __init__(self, adresse):
        teile = urllib.parse.urlsplit(adresse)
        self.port, self.pfad = teile.port, teile.path

s = Schon(sys.argv[1])
if len(sys.argv) == 2:
    t = s.anmelden("Anna Meier")
    assert s.seite_senden(t, 1, 1, {n: 3 for n in range(1, 10)})[0] == 303
    print(t)
elif sys.argv[2] == "ergebnis":
    # Whether the last page shows the participant's result.
    status, _, text = s.anfrage("GET", sys.argv[3] + "fertig")
    assert status == 200, status
    print("ja" if "Ihr Ergebnis" in text else "nein")
else:
    t = sys.argv[2]
    for teil, seite, aussagen in list(seiten())[1:]:
        assert s.seite_senden(t, teil, seite, {n: 3 for n in aussagen})[0] == 303
PY
}

# Waits until the list, as a screen reader reads it, holds every text given.
liste_zeigt() {
  local baum="" text fehlt
  for _ in $(seq 100); do
    baum=$(/usr/bin/python3 "$hier/../auswertung/vorlesen.py" KELMOSammlung KELMO-Sammlung)
    fehlt=""
    for text in "$@"; do
      grep -qF -- "$text" <<<"$baum" || fehlt=1
    done
    [[ -z $fehlt ]] && return 0
    sleep 0.2
  done
  fehler "the list does not show $*: $baum"
}

teilnehmer=$(teilnehmen)
liste_zeigt 'Anna Meier' '9 von 54 beantwortet' '1 Person, 0 fertig'
teilnehmen "$teilnehmer"
liste_zeigt 'Anna Meier' '54 von 54 beantwortet' '1 Person, 1 fertig'
fensterpunkte "$fenster" --bild "$ausgabe/fenster-mit-person.png"

# The result at the end, switched on in the window.
[[ $(teilnehmen ergebnis "$teilnehmer") == nein ]] || fehler "a result shown without being asked for"
taste "$fenster" alt+g
gezeigt=""
for _ in $(seq 100); do
  [[ $(teilnehmen ergebnis "$teilnehmer") == ja ]] && { gezeigt=1; break; }
  sleep 0.2
done
[[ -n $gezeigt ]] || fehler "the result is not shown after \"Teilnehmende sehen am Ende ihr Ergebnis\""

# The report: its save dialog offers the PDF beside the data files, not in
# the working folder.
taste "$fenster" alt+b
taste "$(warte_auf 'Speichern unter')" Return
warte_bis_weg 'Speichern unter'
taste "$(warte_auf 'Bestätigung')" alt+n        # "&Nein": no CSV table
taste "$(warte_auf 'KELMO-Bericht: Seminar auf jeder Seite')" Return  # the form as it is: "&Weiter"
pdf="$ordner/daten/Anna Meier.pdf"
for _ in $(seq "$geduld"); do [[ -f $pdf || -f "$ordner/Anna Meier.pdf" ]] && break; sleep 0.1; done
[[ -f $pdf ]] || fehler "the report is not in the collection's folder: $(ls "$ordner" "$ordner/daten")"
meldung=""
for _ in $(seq "$geduld"); do
  meldung=$(xdotool search --onlyvisible --name '^KELMO-Sammlung$' 2>/dev/null | grep -vx "$fenster" | head -n1 || true)
  [[ -n $meldung ]] && break
  sleep 0.1
done
[[ -n $meldung ]] || fehler "no closing message of the report"
taste "$meldung" Escape                          # "S&chließen"
for _ in $(seq "$geduld"); do
  xdotool search --onlyvisible --name '^KELMO-Sammlung$' 2>/dev/null | grep -qvx "$fenster" || break
  sleep 0.1
done

taste "$fenster" alt+e
warte_auf_ende
grep -q '„Anna Meier“ hat Teil 2 beendet' "$ordner/log" || fehler "log: $(cat "$ordner/log")"
grep -q 'beendet – 1 Person, 1 fertig' "$ordner/log" || fehler "log: $(cat "$ordner/log")"
echo "QR code read back as the address; the participant listed page by page; the result shown on request; the report beside the data files; ended with status 0"
