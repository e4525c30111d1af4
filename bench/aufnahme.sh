#!/usr/bin/env bash
# Snapshot benchmark: the overview snapshot against cjpeg on the same pixels,
# on a private Xvfb display with openbox.
#   bench/aufnahme.sh [BUILD_DIR]      (default: build)
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bau=$(cd "${1:-$wurzel/build}" && pwd)
cmake --build "$bau" --target aufnahme_bench >/dev/null
arbeit=$(mktemp -d)
status=$arbeit/x.status
trap '"$wurzel/tests/support/xsitzung.sh" stop "$status"; rm -rf "$arbeit"' EXIT
"$wurzel/tests/support/xsitzung.sh" start "$status" >/dev/null
export XDG_RUNTIME_DIR=$arbeit/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$wurzel/tests/support/xsitzung.sh" run "$status" "$bau/bench/aufnahme_bench" "$(command -v cjpeg)" 15
