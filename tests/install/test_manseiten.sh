#!/usr/bin/env bash
# Every option a program lists in its --help is described in both of its
# manual pages, English and German, so that the pages cannot fall behind
# the program.
#   test_manseiten.sh MANORDNER PROGRAMM...
set -euo pipefail
manordner=$1
shift
fehler=0
for programm in "$@"; do
  name=$(basename "$programm")
  # The option column of --help: the lines indented by a few blanks that
  # start with a dash, up to the gap before the description.
  optionen=$(QT_QPA_PLATFORM=offscreen "$programm" --help |
    grep -E '^ {1,4}-' | sed -E 's/^ +//; s/   .*//' |
    grep -oE -- '(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*' | tr -d ' ,' | sort -u)
  [[ -n $optionen ]] || { echo "$name: --help lists no option" >&2; fehler=1; continue; }
  for seite in "$manordner/$name.1" "$manordner/de/$name.1"; do
    # roff's "\-" is a plain minus in the rendered page.
    text=$(sed -e 's/\\-/-/g' "$seite")
    for option in $optionen; do
      if ! grep -qE -- "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|\$)" <<<"$text"; then
        echo "$name: $option fehlt in ${seite#"$manordner"/}" >&2
        fehler=1
      fi
    done
  done
done
exit "$fehler"
