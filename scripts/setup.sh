#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the programs and the tests
# need, and nothing when all of them are there already.
set -euo pipefail

pakete=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
  fonts-liberation libjpeg62-turbo-dev libxcb1-dev libfontconfig-dev
  # the desktop's viewer that "PDF öffnen" hands the report to
  xdg-utils
  # for the tests: a private X display with a window manager, keyboard
  # input from outside, the reference JPEG encoder and file validators
  xvfb x11-xkb-utils openbox xdotool x11-utils libjpeg-turbo-progs desktop-file-utils appstream
  # the accessibility bus and a client that reads it as a screen reader does
  dbus at-spi2-core python3-pyatspi
  # the report's PDF and CSV, read back with readers written elsewhere
  poppler-utils qpdf python3
  # the report's outline, language and metadata, added to the finished PDF
  libqpdf-dev
  # the report benchmark's peak memory, and the instructions it counts
  time valgrind
  # a CPU load beside the test runs and benchmarks of a busy machine
  stress-ng
  # system calls held or failed to order, to test the moment an output takes its name
  strace
  # the Debian package: library dependencies read from the binaries, and
  # the package checker
  dpkg-dev file lintian
  # the collection's server and its QR code
  libmicrohttpd-dev libqrencode-dev
  # its tests: a real browser driven from Python, the QR code read back from
  # the screen, a certificate for HTTPS, and npm for the accessibility rules
  chromium chromium-driver python3-selenium zbar-tools openssl
  # the manual's screenshots (doc/bilder.sh): the screen read and the pictures made small
  imagemagick
)

# axe-core, the accessibility rules the browser tests run on every page,
# from the npm registry into a folder of the project's (not committed).
wurzel=$(cd "$(dirname "$0")/.." && pwd)
axe_version=4.14.1
axe_ordner=$wurzel/.werkzeuge/npm
axe_installieren() {
  [[ -f $axe_ordner/node_modules/axe-core/axe.min.js &&
     $(sed -n 's/^  "version": "\(.*\)",$/\1/p' "$axe_ordner/node_modules/axe-core/package.json") == "$axe_version" ]] && return 0
  mkdir -p "$axe_ordner"
  npm install --silent --no-audit --no-fund --prefix "$axe_ordner" "axe-core@$axe_version" >/dev/null
}

# npm comes with Node.js; where neither is there, Debian's.
command -v npm >/dev/null || pakete+=(npm)

fehlend=()
for p in "${pakete[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    fehlend+=("$p")
  fi
done
if ((${#fehlend[@]} == 0)); then
  axe_installieren
  exit 0
fi

echo "Installing: ${fehlend[*]}"
sudo=""
[[ $(id -u) == 0 ]] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
# Another apt run (an unattended upgrade) may hold the lock for a while.
apt=(apt-get -o DPkg::Lock::Timeout=300)
$sudo "${apt[@]}" update -qq
$sudo "${apt[@]}" install -y -qq --no-install-recommends "${fehlend[@]}" >/dev/null
axe_installieren
