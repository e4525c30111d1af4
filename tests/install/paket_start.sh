#!/usr/bin/env bash
# Unpacks the package into a throwaway root, never into the machine's /usr,
# and starts KELMO from there up to its first question.
#   paket_start.sh PACKAGE_FOLDER VERSION
set -euo pipefail
aus=${1:?package folder}
version=${2:?version}
# shellcheck source=../support/tastatur.sh
source "$(dirname "$0")/../support/tastatur.sh"

paket=$aus/kelmo_${version}_amd64.deb
[[ -f $paket ]] || fehler "no package $paket"
wurzel=$(mktemp -d)
pid=""
trap '[[ -n $pid ]] && kill $pid 2>/dev/null; rm -rf "$wurzel"' EXIT
dpkg-deb -x "$paket" "$wurzel"

HOME=$wurzel "$wurzel/usr/bin/KELMO" &
pid=$!
frage=$(warte_auf 'Bestätigung')
taste "$frage" Escape                  # "Abbrechen" ends the program
warte_auf_ende
echo "KELMO from the unpacked package asked its first question and ended on Abbrechen"
