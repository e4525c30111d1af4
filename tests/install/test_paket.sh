#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it as apt and
# the Debian tools see it: its name, control fields, contents and lintian.
# Leaves the package in OUT for the start test.
#   test_paket.sh BUILD_DIR OUT VERSION
set -euo pipefail

build=${1:?build folder}
aus=${2:?output folder}
version=${3:?version}

fehler=0
falsch() { echo "FAIL: $*" >&2; fehler=1; }

rm -rf "$aus"
mkdir -p "$aus"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$aus" >"$aus/cpack.log" 2>&1 ||
  { cat "$aus/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
paket=$aus/kelmo_${version}_amd64.deb
[[ -f $paket ]] || { ls "$aus" >&2; echo "FAIL: no $paket" >&2; exit 1; }

feld() { dpkg-deb -f "$paket" "$1"; }
[[ $(feld Package) == kelmo ]] || falsch "Package is '$(feld Package)'"
[[ $(feld Version) == "$version" ]] || falsch "Version is '$(feld Version)', the project's is $version"
[[ $(feld Architecture) == amd64 ]] || falsch "Architecture is '$(feld Architecture)'"
[[ -n $(feld Section) && -n $(feld Maintainer) ]] || falsch "no Section or Maintainer"
[[ -z $(feld Homepage) ]] || falsch "a Homepage nobody gave: $(feld Homepage)"
beschreibung=$(feld Description)
grep -q 'time management' <<<"$beschreibung" || falsch "no English description"
grep -q 'Zeitmanagement' <<<"$beschreibung" || falsch "no German description"

# Dependencies: the libraries the binaries link, read from them, plus the
# fonts and the translations; nothing the build or the tests need.
abh=$(feld Depends)
namen=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$abh")
for noetig in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libjpeg62-turbo \
              fonts-liberation qt6-translations-l10n; do
  grep -qxF "$noetig" <<<"$namen" || falsch "Depends lacks $noetig: $abh"
done
# Whole package names: the report links libqpdf, which is no test tool.
grep -q -- "-dev" <<<"$namen" && falsch "Depends names a development package: $abh"
for fremd in xvfb openbox xdotool cmake lintian poppler-utils qpdf python3; do
  grep -qxF -- "$fremd" <<<"$namen" && falsch "Depends names a build or test tool ($fremd): $abh"
done

# Contents: everything under /usr, the four programs and the report's desktop
# mode (outside the PATH), the menu entries, icons, AppStream file and the
# documentation Debian asks for.
inhalt=$(dpkg-deb -c "$paket" | awk '{print $6}')
grep -v '^\./usr/\|^\./$' <<<"$inhalt" && falsch "files outside /usr"
id=de.vandrik_qxt.KELMO
for datei in usr/bin/KELMO usr/bin/KELMOAuswertung usr/bin/KELMOBericht usr/bin/KELMOSammlung \
             usr/libexec/kelmo/KELMOBerichtFenster usr/share/applications/${id}Sammlung.desktop \
             usr/share/man/man1/KELMOSammlung.1.gz usr/share/man/de/man1/KELMOSammlung.1.gz \
             usr/share/applications/$id.desktop usr/share/applications/${id}Auswertung.desktop \
             usr/share/applications/${id}Bericht.desktop usr/share/applications/${id}Vergleich.desktop \
             usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
             usr/share/metainfo/$id.metainfo.xml \
             usr/share/man/man1/KELMOBericht.1.gz usr/share/man/de/man1/KELMOBericht.1.gz \
             usr/share/doc/kelmo/copyright usr/share/doc/kelmo/changelog.gz; do
  grep -qxF "./$datei" <<<"$inhalt" || falsch "$datei is not in the package"
done

# The AppStream release is the package's version.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb --fsys-tarfile "$paket" | tar -x -C "$tmp" "./usr/share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\"" "$tmp/usr/share/metainfo/$id.metainfo.xml" ||
  falsch "the AppStream release is not version $version"

# lintian: no error and no warning that is not overridden with a reason.
if ! befund=$(lintian --fail-on error,warning "$paket" 2>&1); then
  falsch "lintian: $befund"
fi
grep -q '^[EW]:' <<<"$befund" && falsch "lintian reports: $befund"

((fehler == 0)) && echo "package $(basename "$paket"): fields, dependencies, contents and lintian are fine"
exit "$fehler"
