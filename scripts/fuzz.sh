#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs them.
#
#   scripts/fuzz.sh [target] [seconds]
#
# Without a target every one runs in turn, each for `seconds` (default 60). A run
# stops after KV_FUZZ_RUNS executions (10,000,000) or `seconds`, at the first crash,
# sanitizer report, input slower than 1 s or allocating more than 256 MB. The inputs it
# finds go into a work folder (KV_FUZZ_WORK, default a folder of the temporary
# one), never into the checkout; tests/fuzz/<target>/ is only read. Inputs that
# broke a target are kept in the work folder's artifacts/ and belong in
# tests/fuzz/<target>/ once the reader is mended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"

target=${1:-}
seconds=${2:-60}
build="$root/build-sanitize"
work=${KV_FUZZ_WORK:-${TMPDIR:-/tmp}/kv-fuzz-$(id -u)}

targets=($KV_FUZZ_TARGETS)
if [ -n "$target" ]; then
    if [[ " $KV_FUZZ_TARGETS " != *" $target "* ]]; then
        echo "No fuzz target $target; there are: $KV_FUZZ_TARGETS" >&2
        exit 2
    fi
    targets=("$target")
fi

mkdir -p "$build"
# The targets are built in the clang tree of the sanitized suites (test.sh builds the same). Runs started
# side by side share it: one builds, the others wait for it.
(
    flock 9
    configure_and_build_sanitized "${targets[@]/#/fuzz_}"
) 9>"$build/.build-lock"

# What the Firebird client library keeps for the life of the process is not ours to free (see test.sh).
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt"
# The sanitizer's quarantine of freed blocks (256 MB by default) and the memory its allocator keeps
# after blocks are freed would count toward the process' memory limit: the quarantine is held to 16 MB
# and freed memory goes back to the system. The sanitizer also keeps every distinct allocation stack
# for the life of the process; a recursive reader makes a new one at each depth, so over millions of
# inputs that store alone grows past the limit: allocation stacks are kept four frames deep (a
# report's own stack stays whole).
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0:quarantine_size_mb=16:allocator_release_to_os_interval_ms=500:malloc_context_size=4"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

status=0
for name in "${targets[@]}"; do
    corpus="$work/$name/corpus"
    artifacts="$work/$name/artifacts"
    mkdir -p "$corpus" "$artifacts"
    # One input may take 256 MB at most (-malloc_limit_mb). The process as a whole gets more: over millions
    # of runs the sanitizers' own bookkeeping alone grows it past 256 MB with no input to blame.
    options=(-timeout=1 -malloc_limit_mb=256 -rss_limit_mb="${KV_FUZZ_RSS_MB:-768}"
             -max_total_time="$seconds" -runs="${KV_FUZZ_RUNS:-10000000}"
             -print_final_stats=1 -artifact_prefix="$artifacts/")
    [ -f "$root/tests/fuzz/$name.dict" ] && options+=(-dict="$root/tests/fuzz/$name.dict")
    echo "== fuzz_$name: ${options[*]} $corpus $root/tests/fuzz/$name"
    (cd "$work/$name" && "$build/tests/fuzz/fuzz_$name" "${options[@]}" "$corpus" "$root/tests/fuzz/$name") || status=$?
done
exit $status
