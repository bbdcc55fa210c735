#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kestrovane. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"

install_missing_packages
# shellcheck disable=SC2086
configure_and_build $KV_PROGRAM_TARGETS
program="$root/build/src/shell/kestrovane"
# The program has windows: without a display it runs on a virtual one that a
# VNC viewer reaches through an SSH tunnel.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec "$root/scripts/vnc-display.sh" "$program" "$@"
fi
exec "$program" "$@"
