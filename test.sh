#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite three
# times: a normal build in build/; the Qt-only build (KELMO_PLATTFORM=qt,
# no POSIX or X11 calls of its own) in build-qt/, whose tests run on Qt's
# offscreen platform; then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/. The tests that need a real
# screen start their own Xvfb display with openbox. Fails if any pass
# fails; all passes always run.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")" && pwd)
"$wurzel/scripts/setup.sh"

status=0
start=$SECONDS
"$wurzel/scripts/build.sh" "$wurzel/build"
(cd "$wurzel/build" && ctest --output-on-failure -j2 --timeout 600) || status=$?
normal=$((SECONDS - start))

start=$SECONDS
"$wurzel/scripts/build.sh" "$wurzel/build-qt" -DKELMO_PLATTFORM=qt
(cd "$wurzel/build-qt" && ctest --output-on-failure -j4 --timeout 600) || status=$?
nurqt=$((SECONDS - start))

start=$SECONDS
"$wurzel/scripts/sanitizer-test.sh" "$wurzel/build-asan" || status=$?
sanitizer=$((SECONDS - start))

echo "test.sh: normal pass ${normal} s, Qt-only pass ${nurqt} s, sanitizer pass ${sanitizer} s, exit status $status"
exit "$status"
