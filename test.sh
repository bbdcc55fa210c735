#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exit code: the tests' verdict.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"
source "$root/scripts/firebird-server.sh"

start=$(date +%s)
install_missing_packages
configure_and_build
configure_and_build_sanitized
built=$(date +%s)

export QT_QPA_PLATFORM=offscreen
# The tests of the shared-database path reach this server; it goes whatever happens.
trap firebird_server_stop EXIT
firebird_server_start
status=0
# Two tests per processor: a test spends much of its time waiting (on the database's files, on loopback
# sockets, on a timer such as the dashboard's minute), and with one per processor the two journey runs,
# which ctest starts first, held both processors of a small machine through those waits: on two
# processors the suite took 804 s with the processors half idle, 510 s this way.
jobs=$((2 * $(nproc)))
ctest --test-dir "$root/build" --output-on-failure -j"$jobs" || status=$?
tested=$(date +%s)
# Any finding of a sanitizer ends its test case with a failure; what the Firebird client library keeps
# for the life of the process is not ours to free. The sanitizer's own record of dynamically loaded
# modules' thread-local blocks is not kept: on this glibc it can hold a bogus block that crashes the leak
# check's thread scan, depending only on how the binary is laid out. Without it the check is, if anything,
# stricter: memory reachable only from such a block would be reported.
LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt" \
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs" -R "$KV_SANITIZED_TESTS" || status=$?
done_at=$(date +%s)

echo "Build: $((built - start)) s, tests: $((tested - built)) s, sanitized tests: $((done_at - tested)) s"
exit $status
