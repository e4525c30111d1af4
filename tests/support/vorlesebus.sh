# shellcheck shell=bash
# The accessibility bus for scripts that read programs as a screen reader
# does. Source it in a script that runs under its own `dbus-run-session`.

# Starts the bus and waits for it; sets `bus` to the launcher's pid. The bus
# must exist before a program starts, or the program never shows on it.
vorlesebus_starten() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  # shellcheck disable=SC2034  # the sourcing script ends it
  bus=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
