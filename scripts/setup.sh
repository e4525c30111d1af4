#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the programs and the tests
# need, and nothing when all of them are there already.
set -euo pipefail

pakete=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
  fonts-liberation libjpeg62-turbo-dev libxcb1-dev libfontconfig-dev
  # for the tests: a private X display with a window manager, keyboard
  # input from outside, the reference JPEG encoder and file validators
  xvfb x11-xkb-utils openbox xdotool x11-utils libjpeg-turbo-progs desktop-file-utils appstream
  # the accessibility bus and a client that reads it as a screen reader does
  dbus at-spi2-core python3-pyatspi
  # the report's PDF and CSV, read back with readers written elsewhere
  poppler-utils qpdf python3
  # the report's outline, language and metadata, added to the finished PDF
  libqpdf-dev
  # the report benchmark's peak memory
  time
  # a CPU load beside the test runs and benchmarks of a busy machine
  stress-ng
  # the Debian package: library dependencies read from the binaries, and
  # the package checker
  dpkg-dev file lintian
)

fehlend=()
for p in "${pakete[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    fehlend+=("$p")
  fi
done
((${#fehlend[@]} == 0)) && exit 0

echo "Installing: ${fehlend[*]}"
sudo=""
[[ $(id -u) == 0 ]] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
# Another apt run (an unattended upgrade) may hold the lock for a while.
apt=(apt-get -o DPkg::Lock::Timeout=300)
$sudo "${apt[@]}" update -qq
$sudo "${apt[@]}" install -y -qq --no-install-recommends "${fehlend[@]}" >/dev/null
