#!/usr/bin/env bash
# Installs what is missing, builds in release mode, runs every benchmark and
# ends with one table of every "ratio" line. A benchmark that fails is named in
# the table with its exit code. Each benchmark's output is kept in
# build/bench-logs/<name>.log. Options after the script go to every benchmark.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"

install_missing_packages
configure_and_build benchmarks

logs="$root/build/bench-logs"
mkdir -p "$logs"
table=()
failed=0
for bench in "$root"/build/bench/bench_*; do
    [ -x "$bench" ] && [ -f "$bench" ] || continue
    name=$(basename "$bench")
    # The bare programs are the baselines other benchmarks launch, not benchmarks.
    case "$name" in *_bare*) continue ;; esac
    echo "== $name"
    status=0
    "$bench" "$@" 2>&1 | tee "$logs/$name.log" || status=${PIPESTATUS[0]}
    ratios=0
    while read -r ratio value; do
        table+=("$(printf '%-26s %-44s %s' "$name" "${ratio%:}" "$value")")
        ratios=$((ratios + 1))
    done < <(sed -n 's/^ratio \([^ ]*\) \(.*\)$/\1 \2/p' "$logs/$name.log")
    if [ "$status" -ne 0 ]; then
        table+=("$(printf '%-26s %-44s %s' "$name" "FAILED" "exit code $status")")
        failed=$((failed + 1))
    elif [ "$ratios" -eq 0 ]; then
        table+=("$(printf '%-26s %-44s %s' "$name" "(no ratio line)" "-")")
    fi
done

echo
echo "== Ratios of every benchmark"
printf '%-26s %-44s %s\n' "benchmark" "ratio" "value"
printf '%s\n' "${table[@]}"
if [ "$failed" -gt 0 ]; then
    echo "$failed benchmark(s) failed"
    exit 1
fi
