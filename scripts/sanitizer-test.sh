#!/usr/bin/env bash
# The whole test suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (or the folder given). Any
# finding fails: the process stops with a non-zero status, a test whose output
# holds a report fails (see tests/CMakeLists.txt), and the address and leak
# reports also go to a log folder that must stay empty, which catches
# programs a test starts with their output or exit status ignored.
# (UBSan next to ASan ignores log_path and always writes to stderr.)
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
ziel=${1:-$wurzel/build-asan}

"$wurzel/scripts/build.sh" "$ziel" -DKELMO_SANITIZE=ON

berichte=$ziel/sanitizer-berichte
rm -rf "$berichte"
mkdir -p "$berichte"
# intercept_tls_get_addr=0: GCC 12's runtime now and then takes a thread-local
# block of a loaded plugin for one with the header of glibc before 2.25 and
# reads a wrong range from it; the leak check at exit then dies with "Tracer
# caught signal 11" and no report (google/sanitizers#1322). Without the
# interception the leak check still scans the static thread-local data.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0:log_path=$berichte/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
export LSAN_OPTIONS="suppressions=$wurzel/tests/lsan.supp:print_suppressions=0"

cd "$ziel"
status=0
ctest --output-on-failure -j2 --timeout 900 || status=$?

shopt -s nullglob
gefunden=("$berichte"/*)
if ((${#gefunden[@]})); then
  echo "Sanitizer findings (${#gefunden[@]} report(s)):" >&2
  for bericht in "${gefunden[@]}"; do
    echo "--- ${bericht#"$ziel"/}" >&2
    cat "$bericht" >&2
  done
  status=1
fi
exit "$status"
