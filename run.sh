#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kestrovane. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"

install_missing_packages
configure_and_build
exec "$root/build/src/shell/kestrovane" "$@"
