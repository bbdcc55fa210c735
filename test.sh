#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exit code: the tests' verdict.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"

start=$(date +%s)
install_missing_packages
configure_and_build
built=$(date +%s)

export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)" || status=$?
done_at=$(date +%s)

echo "Build: $((built - start)) s, tests: $((done_at - built)) s"
exit $status
