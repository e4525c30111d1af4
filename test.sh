#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. The tests
# that need a real screen start their own Xvfb display with openbox.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")" && pwd)
"$wurzel/scripts/setup.sh"
"$wurzel/scripts/build.sh" "$wurzel/build"
cd "$wurzel/build"
ctest --output-on-failure -j2 --timeout 600
