# More helpers for the questionnaire's keyboard runs, beside
# tests/support/tastatur.sh. Sourced.

# Captions of Qt's file dialogs, which speak German.
SPEICHERN_TITEL='Speichern unter'
OEFFNEN_TITEL='Öffnen'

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
  fehler "no new window became active"
}

# Little-endian 32-bit integer as four bytes.
int32() {
  local v=$(( $1 & 0xffffffff ))
  # shellcheck disable=SC2059
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))"
}

# Overwrites bytes of a file at an offset: patch_bytes FILE OFFSET < bytes
patch_bytes() {
  dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
