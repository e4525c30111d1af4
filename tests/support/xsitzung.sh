#!/usr/bin/env bash
# A private X display for the tests that need a real screen: Xvfb with the
# openbox window manager, so windows get a frame and a title bar.
#   xsitzung.sh start STATUS      start them, remember display and pids
#   xsitzung.sh stop STATUS       end them
#   xsitzung.sh run STATUS CMD..  run CMD on that display
#   xsitzung.sh allein STATUS CMD..  run CMD on a display of its own without
#                                 a window manager, ended afterwards
set -euo pipefail

aktion=${1:?start, stop or run}
status=${2:?status file}
shift 2

case $aktion in
start)
  "$0" stop "$status" || true
  # Xvfb picks a free display number itself and tells it on a pipe. Waits
  # are generous: on a loaded machine both servers take seconds to start,
  # and an Xvfb that gave up (two picking the same number) is started again.
  exec {fd}<> <(:)
  nummer=""
  for _ in 1 2 3; do
    Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xpid=$!
    for _ in $(seq 600); do
      if read -r -t 0.1 -u "$fd" nummer && [[ -n $nummer ]]; then break; fi
      nummer=""
      kill -0 "$xpid" 2>/dev/null || break
    done
    [[ -n $nummer ]] && break
    kill "$xpid" 2>/dev/null || true
  done
  [[ -n $nummer ]] || { echo "Xvfb did not start or gave no display number" >&2; exit 1; }
  export DISPLAY=":$nummer"
  # XSITZUNG_OHNE_WM=1: the bare X server, as a machine without a window
  # manager has it.
  if [[ ${XSITZUNG_OHNE_WM:-} == 1 ]]; then
    printf 'DISPLAY=%s\nXPID=%s\nWMPID=\n' "$DISPLAY" "$xpid" > "$status"
    echo "X display $DISPLAY without a window manager"
    exit 0
  fi
  openbox --sm-disable >/dev/null 2>&1 &
  wmpid=$!
  # Ready when openbox has announced itself on the root window.
  bereit=""
  for _ in $(seq 600); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then bereit=1; break; fi
    sleep 0.1
  done
  [[ -n $bereit ]] || { echo "openbox did not start" >&2; kill "$wmpid" "$xpid"; exit 1; }
  printf 'DISPLAY=%s\nXPID=%s\nWMPID=%s\n' "$DISPLAY" "$xpid" "$wmpid" > "$status"
  echo "X display $DISPLAY with openbox"
  ;;
stop)
  if [[ -f $status ]]; then
    # shellcheck disable=SC1090
    source "$status"
    kill "${WMPID:-}" "${XPID:-}" 2>/dev/null || true
    rm -f "$status"
  fi
  ;;
run)
  [[ -f $status ]] || { echo "no X display started ($status missing)" >&2; exit 1; }
  # shellcheck disable=SC1090
  source "$status"
  export DISPLAY
  export QT_QPA_PLATFORM=xcb
  exec "$@"
  ;;
allein)
  XSITZUNG_OHNE_WM=1 "$0" start "$status" >/dev/null
  ergebnis=0
  "$0" run "$status" "$@" || ergebnis=$?
  "$0" stop "$status"
  exit "$ergebnis"
  ;;
*)
  echo "usage: $0 start|stop|run|allein STATUS [CMD...]" >&2
  exit 2
  ;;
esac
