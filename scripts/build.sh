#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given), Release with
# debug information, with as many jobs as CMAKE_BUILD_PARALLEL_LEVEL says
# (default: one per core).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
ziel=${1:-$wurzel/build}
shift || true
cmake -S "$wurzel" -B "$ziel" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$ziel" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
