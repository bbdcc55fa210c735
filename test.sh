#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exit code: the tests' verdict.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"
source "$root/scripts/firebird-server.sh"

start=$(date +%s)
install_missing_packages
configure_and_build
built=$(date +%s)

export QT_QPA_PLATFORM=offscreen
# The tests of the shared-database path reach this server; it goes whatever happens.
trap firebird_server_stop EXIT
firebird_server_start
status=0
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)" || status=$?
done_at=$(date +%s)

echo "Build: $((built - start)) s, tests: $((done_at - built)) s"
exit $status
