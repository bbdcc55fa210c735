#!/usr/bin/env bash
# How long a small machine takes to build this checkout (not a test): makes a
# fresh clone of the committed HEAD, builds it on two cores (taskset) with
# ccache off, and prints
#
#     cold program: <s>                          what ./run.sh builds, from nothing
#     cold test.sh: <s>                          ./test.sh from nothing: build, tests, sanitized tests
#     rebuild after one feature .cpp: <s>        ./test.sh's build after touching one window's file
#     rebuild after one framework header: <s>    the same after touching one server framework header
#
# each followed by the CPU seconds it took (user and system), on its own line,
# followed by where the cold build's time went (scripts/ninja-log-summary.py).
# The clone goes when it ends. KV_BUILD_TIMES_CPUS names other CPUs ("0,1"),
# KV_BUILD_TIMES_KEEP=1 keeps the clone. Needs the set-up's packages installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cpus=${KV_BUILD_TIMES_CPUS:-0,1}
feature_source=src/features/profiles/ui/tfmprofiledsp.cpp
framework_header=src/server/tdmbasedatasnap.h

work=$(mktemp -d "${TMPDIR:-/tmp}/kv-build-times.XXXXXX")
# The unprivileged-user test reaches the clone's card functions as another user.
chmod 755 "$work"
finished=""
leave() {
    if [ -n "$finished" ] && [ -z "${KV_BUILD_TIMES_KEEP:-}" ]; then
        rm -rf "$work"
    else
        echo "The clone and its log stay in $work (log.txt)." >&2
    fi
}
trap leave EXIT
clone="$work/clone"
git clone -q --no-local "$root" "$clone"
echo "Clone of $(git -C "$clone" log -1 --format='%h %s' | cut -c1-72) on CPUs $cpus" >&2
echo "Load before: $(cut -d' ' -f1-3 /proc/loadavg)" >&2

export CCACHE_DISABLE=1
# The card functions go into a folder of the clone's, not into the machine's Firebird.
export KV_FIREBIRD_UDR_FOLDER="$work/udr"
mkdir -p "$KV_FIREBIRD_UDR_FOLDER"

# Runs the command on the chosen CPUs in the clone; prints its seconds, or fails
# with it. The CPU seconds it took go to $work/cpu.txt, for cpu_of.
seconds_of() {
    local timing wall user system
    if ! timing=$({
        TIMEFORMAT='%0R %0U %0S'
        time (cd "$clone" && taskset -c "$cpus" "$@" >>"$work/log.txt" 2>&1)
    } 2>&1); then
        echo "failed: $*" >&2
        return 1
    fi
    read -r wall user system <<<"$timing"
    echo "$user $system" >"$work/cpu.txt"
    echo "$wall"
}

# The CPU seconds of the last seconds_of: other work on the machine may slow the
# chosen CPUs' wall time, hardly their user time.
cpu_of() {
    local user system
    read -r user system <"$work/cpu.txt"
    echo "    (CPU: $user s user, $system s system)"
}

# shellcheck disable=SC2016
build='source scripts/setup.sh && configure_and_build "$@"'

program=$(seconds_of bash -c "$build" build $(. "$clone/scripts/setup.sh" && echo "$KV_PROGRAM_TARGETS"))
echo "cold program: $program"
cpu_of
rm -rf "$clone/build"

test_sh=$(seconds_of ./test.sh)
echo "cold test.sh: $test_sh"
cpu_of
grep -E '^Build: ' "$work/log.txt" | tail -1 | sed 's/^/    (/; s/$/)/'
cp "$clone/build/.ninja_log" "$work/cold.ninja_log"
cp "$clone/build-sanitize/.ninja_log" "$work/cold-sanitize.ninja_log"

touch "$clone/$feature_source"
feature=$(seconds_of bash -c "$build" build)
echo "rebuild after one feature .cpp: $feature"
cpu_of

touch "$clone/$framework_header"
framework=$(seconds_of bash -c "$build" build)
echo "rebuild after one framework header: $framework"
cpu_of

echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
echo
echo "The cold build of ./test.sh (build/, without the sanitized build):"
python3 "$root/scripts/ninja-log-summary.py" "$work/cold.ninja_log" --top 30
echo
echo "Its sanitized build (build-sanitize/):"
python3 "$root/scripts/ninja-log-summary.py" "$work/cold-sanitize.ninja_log" --top 10
finished=1
