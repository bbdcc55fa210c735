#!/usr/bin/env bash
# Installs what is missing, builds in release mode, and runs every benchmark.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"

install_missing_packages
configure_and_build benchmarks
for bench in "$root"/build/bench/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench"
done
