#!/usr/bin/env bash
# Installs the build into an empty prefix and checks what a desktop needs:
# the four programs, their menu entries, the icon in every hicolor size and the
# AppStream component, each checked by the freedesktop validators.
#   test_installation.sh BUILD_DIR CMAKE DESKTOP_FILE_VALIDATE APPSTREAMCLI
set -euo pipefail

build=${1:?build folder}
cmake=${2:?cmake}
dfv=${3:?desktop-file-validate}
ascli=${4:?appstreamcli}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fehler=0
falsch() { echo "FAIL: $*" >&2; fehler=1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for programm in bin/KELMO bin/KELMOAuswertung bin/KELMOBericht bin/KELMOSammlung libexec/kelmo/KELMOBerichtFenster; do
  datei=$prefix/$programm
  if [[ ! -x $datei ]]; then
    falsch "$programm not installed"
  elif ldd "$datei" | grep -q 'not found'; then
    falsch "$programm needs libraries that are not found: $(ldd "$datei" | grep 'not found')"
  fi
done

# Started without arguments, the installed report program finds its desktop
# mode, which answers that there is no display.
aus=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/KELMOBericht" 2>&1) &&
  falsch "KELMOBericht without a display ended with status 0"
grep -q "kein Bildschirm gefunden" <<<"$aus" || falsch "KELMOBericht without arguments: $aus"

id=de.vandrik_qxt.KELMO
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[[ -f $metainfo ]] || { echo "FAIL: metainfo not installed" >&2; exit 1; }

# The validators must be silent: even hints count. appstreamcli's pedantic
# notes are not shown without --pedantic.
if ! ausgabe=$("$ascli" validate --no-net "$metainfo" 2>&1); then
  falsch "appstreamcli validate: $ausgabe"
fi
grep -q '^[EWI]:' <<<"$ausgabe" && falsch "appstreamcli validate reports: $ausgabe"

# Every launchable of the component is an installed desktop entry.
mapfile -t eintraege < <(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[[ ${eintraege[*]} == "$id.desktop ${id}Auswertung.desktop ${id}Bericht.desktop ${id}Vergleich.desktop ${id}Sammlung.desktop" ]] ||
  falsch "launchables are '${eintraege[*]}'"

schluessel() { sed -n "s/^$1=//p" "$2" | head -n1; }

for eintrag in "${eintraege[@]}"; do
  desktop=$prefix/share/applications/$eintrag
  if [[ ! -f $desktop ]]; then
    falsch "$eintrag not installed"
    continue
  fi
  ausgabe=$("$dfv" "$desktop" 2>&1) || falsch "desktop-file-validate $eintrag: $ausgabe"
  [[ -z $ausgabe ]] || falsch "desktop-file-validate $eintrag reports: $ausgabe"

  # German name and comment beside the English default.
  for s in 'Name' 'Name\[de\]' 'Comment' 'Comment\[de\]'; do
    [[ -n $(schluessel "$s" "$desktop") ]] || falsch "$eintrag has no $s"
  done
  programm=$(schluessel Exec "$desktop")
  programm=${programm%% *}
  [[ -x $prefix/bin/$programm ]] || falsch "$eintrag starts '$programm', which is not in bin"
  # Each program names its windows' class after itself; the desktop matches
  # windows to the entry by it.
  [[ $(schluessel StartupWMClass "$desktop") == "$programm" ]] ||
    falsch "$eintrag: StartupWMClass is not '$programm'"

  icon=$(schluessel Icon "$desktop")
  hicolor=$prefix/share/icons/hicolor
  [[ -s $hicolor/scalable/apps/$icon.svg ]] || falsch "$eintrag: no scalable icon $icon.svg"
  for groesse in 16 24 32 48 64 128 256; do
    png=$hicolor/${groesse}x${groesse}/apps/$icon.png
    if [[ ! -f $png ]]; then
      falsch "$eintrag: no ${groesse}x${groesse} icon"
      continue
    fi
    # PNG signature, then width and height as big-endian numbers at byte 16.
    kopf=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
    breite=$((16#${kopf:32:8})) hoehe=$((16#${kopf:40:8}))
    [[ ${kopf:0:16} == 89504e470d0a1a0a && $breite == "$groesse" && $hoehe == "$groesse" ]] ||
      falsch "$png is not a ${groesse}x${groesse} PNG (${breite}x${hoehe})"
  done
done

((fehler == 0)) && echo "installed into an empty prefix: programs, menu entries, icons and metainfo are valid"
exit "$fehler"
