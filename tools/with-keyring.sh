#!/usr/bin/env bash
# Runs CMD inside a private D-Bus session with an unlocked, throw-away keyring (fresh HOME and
# XDG folders), so the Secret Service answers and no prompt can ever appear.
# Usage: tools/with-keyring.sh CMD...
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 CMD..." >&2
  exit 2
fi

if [[ "${PD_KEYRING_SESSION:-}" != 1 ]]; then
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/pd-keyring.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/cache" "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  status=0
  # The bus and the keyring start without a display, so a password prompt could not even open;
  # CMD gets the display back.
  HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" PD_KEYRING_SESSION=1 \
    PD_KEYRING_DISPLAY="${DISPLAY:-}" PD_KEYRING_WAYLAND_DISPLAY="${WAYLAND_DISPLAY:-}" \
    env -u DISPLAY -u WAYLAND_DISPLAY dbus-run-session -- "$0" "$@" || status=$?
  exit "$status"
fi

# Inside the session. The daemon reads the unlock password from standard input and leaves with
# the session bus. An empty password would leave no default collection without a prompt, so the
# keyring gets a throw-away one (it dies with the scratch folder).
printf 'pd-throwaway' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
# Wait for it to own the bus name; a call before that would start a second, locked daemon.
gdbus wait --session --timeout 20 org.freedesktop.secrets
[[ -n "$PD_KEYRING_DISPLAY" ]] && export DISPLAY="$PD_KEYRING_DISPLAY"
[[ -n "$PD_KEYRING_WAYLAND_DISPLAY" ]] && export WAYLAND_DISPLAY="$PD_KEYRING_WAYLAND_DISPLAY"
unset PD_KEYRING_DISPLAY PD_KEYRING_WAYLAND_DISPLAY
exec "$@"
