# Helpers for driving KELMO with xdotool on the test display. Sourced.

# The id of the first visible window whose caption matches the pattern.
warte_fenster() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
  [[ -n $id ]] || { echo "window '$1' did not appear" >&2; exit 1; }
  echo "$id"
}

# Waits until no visible window matches the pattern any more.
warte_weg() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  echo "window '$1' did not close" >&2
  exit 1
}

# Waits until a window other than the given ones is active; prints its id.
warte_neues_aktives() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool getactivewindow 2>/dev/null) || id=""
    if [[ -n $id ]] && ! [[ " $* " == *" $id "* ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  echo "no new window became active" >&2
  exit 1
}

# Activates a window and presses keys in it.
tasten() {
  local id=$1
  shift
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  xdotool key --delay 20 "$@"
}

# Waits for the program to end; fails if it does not within 20 seconds.
warte_ende() {
  local pid=$1
  for _ in $(seq 400); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
    sleep 0.05
  done
  echo "program did not end" >&2
  exit 1
}

# Little-endian 32-bit integer as four bytes.
int32() {
  local v=$(( $1 & 0xffffffff ))
  # shellcheck disable=SC2059
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))"
}

# Overwrites bytes of a file at an offset: patch FILE OFFSET < bytes
patch_bytes() {
  dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# Captions of Qt's file dialogs; German once Qt's translations are loaded.
SPEICHERN_TITEL='^(Speichern unter|Save As)$'
OEFFNEN_TITEL='^(Öffnen|Open)$'
