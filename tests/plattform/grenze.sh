#!/usr/bin/env bash
# The platform's seam, checked in the sources:
#  - outside src/plattform/linux no program source includes a header other
#    than the C++ standard library's (the ISO C ones included), Qt's, and
#    those of the portable libraries the programs use (libjpeg, qpdf,
#    libmicrohttpd, libqrencode): no POSIX, Linux or X11 header, also not in
#    the platform's own interface headers;
#  - no two headers in src have names that differ only in case (on a file
#    system that ignores case one would include the other);
#  - with a Qt-only build folder given, its programs need neither libxcb nor
#    libfontconfig (their NEEDED entries, as readelf -d shows them).
# Tests and benchmarks drive and measure the programs on Linux and may use
# POSIX and X11 themselves.
#   grenze.sh SOURCE_DIR [PROGRAM ...]
set -euo pipefail
quelle=${1:?source folder}
shift
fehler=0

cxx='algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts condition_variable coroutine deque exception execution expected filesystem format forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept stop_token streambuf string string_view syncstream system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector version'
c='assert ctype errno fenv float inttypes iso646 limits locale math setjmp signal stdalign stdarg stdbool stddef stdint stdio stdlib string tgmath time uchar wchar wctype'
erlaubt=" $cxx "
for k in $c; do erlaubt+="c$k $k.h "; done

while IFS= read -r datei; do
  while IFS= read -r zeile; do
    nummer=${zeile%%:*}
    kopf=$(sed -E 's/^[0-9]+:\s*#\s*include\s*<([^>]+)>.*/\1/' <<<"$zeile")
    case $kopf in
      Q*/* | Q* | qpdf/* | jpeglib.h | microhttpd.h | qrencode.h) continue ;;
    esac
    [[ $erlaubt == *" $kopf "* ]] && continue
    echo "FEHLER: ${datei#"$quelle"/}:$nummer bindet <$kopf> ein, außerhalb von src/plattform/linux"
    fehler=1
  done < <(grep -nE '^\s*#\s*include\s*<' "$datei" || true)
done < <(find "$quelle/src" -path "$quelle/src/plattform/linux" -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sort)

zwillinge=$(find "$quelle/src" -type f -name '*.h' -printf '%f\n' | sort | uniq -id)
if [[ -n $zwillinge ]]; then
  echo "FEHLER: Köpfe, deren Namen sich nur in der Schreibweise unterscheiden: $zwillinge"
  fehler=1
fi

for programm in "$@"; do
  [[ -f $programm ]] || { echo "FEHLER: kein Programm $programm"; fehler=1; continue; }
  if readelf -d "$programm" | grep -E 'NEEDED.*\[lib(xcb|fontconfig)'; then
    echo "FEHLER: $(basename "$programm") braucht libxcb oder libfontconfig"
    fehler=1
  fi
done

[[ $fehler == 0 ]] && echo "ok: kein POSIX-, Linux- oder X11-Kopf außerhalb von src/plattform/linux${1:+; die Programme brauchen weder libxcb noch libfontconfig}"
exit $fehler
