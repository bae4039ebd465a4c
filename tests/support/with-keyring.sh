#!/usr/bin/env bash
# Runs a test inside a private D-Bus session with its own unlocked keyring,
# in a home folder of its own, and takes both down afterwards. The keyring
# daemon runs in the foreground as our child, so it is ended by its own id,
# and the test starts only once the secret service answers on the bus.
# The session runs as a child (no exec), so that the home folder with the
# unlocked keyring is removed when it ends.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
status=0
dbus-run-session -- bash -c '
  printf "test" | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring=$!
  for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" && break
    sleep 0.05
  done
  code=0
  "$@" || code=$?
  kill "$keyring" 2>/dev/null || true
  wait "$keyring" 2>/dev/null || true
  exit $code
' bash "$@" || status=$?
exit $status
