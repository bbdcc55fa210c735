#!/usr/bin/env bash
# Shared set-up of run.sh, test.sh and bench.sh: installs the missing Debian
# packages listed in packages.txt, then configures and builds into build/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    # shellcheck disable=SC2046
    install_packages $(grep -v -E '^\s*(#|$)' "$root/packages.txt")
}

# Installs those of the Debian packages named as arguments that are missing.
install_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root, then run this again:" >&2
            echo "    apt-get install ${missing[*]}" >&2
            return 1
        fi
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# How many compilers a build runs at once: KV_BUILD_JOBS, else CMake's own
# CMAKE_BUILD_PARALLEL_LEVEL, else one per processor.
build_jobs() {
    echo "${KV_BUILD_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
}

# The program alone, and what it loads or hands work to: run.sh builds only these.
KV_PROGRAM_TARGETS="kestrovane kv_card_udr kv_webengine_view kestrovane-installupdates"

# The compiler cache finds a file again whatever checkout it is in, and whatever its times say.
use_compiler_cache() {
    export CCACHE_BASEDIR="$root"
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_NOHASHDIR=1
}

# Builds the targets named as arguments, or everything without any (the
# program and the tests; the benchmarks are the target "benchmarks"). A failed
# step ends it with its status, also where the caller tests that status.
configure_and_build() {
    use_compiler_cache
    local build="$root/build"
    # CI sets KV_WARNINGS_AS_ERRORS=ON: a warning in our code fails its build.
    if [ ! -f "$build/build.ninja" ] || [ -n "${KV_WARNINGS_AS_ERRORS:-}" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${KV_BUILD_TYPE:-RelWithDebInfo}" \
            -DKV_WARNINGS_AS_ERRORS="${KV_WARNINGS_AS_ERRORS:-OFF}" || return
    fi
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$build" "${targets[@]}" -- -j"$(build_jobs)" || return
    install_card_udr "$build"
}

# The card-number functions (src/udr) also go into the Firebird server's plugins/udr folder,
# where a server of this machine reaches them, when this user may write there (root, or a
# writable folder). The program's embedded engine, and so every database the program makes,
# loads them from the build's own Firebird root either way (src/udr/CMakeLists.txt).
install_card_udr() {
    local module="$1/udr/libkvcardudr.so"
    local target=${KV_FIREBIRD_UDR_FOLDER:-/usr/lib/x86_64-linux-gnu/firebird/3.0/plugins/udr}
    [ -f "$module" ] || return 0
    if [ ! -d "$target" ] && [ -w "$(dirname "$target")" ]; then
        mkdir -p "$target"
    fi
    if [ -d "$target" ] && [ -w "$target" ]; then
        install -m 0644 "$module" "$target/libkvcardudr.so.new" && mv -f "$target/libkvcardudr.so.new" "$target/libkvcardudr.so"
    else
        echo "The program's own databases load the card functions from $1/udr. For a Firebird server's databases, run once as root: install -m 0644 $module $target/libkvcardudr.so" >&2
    fi
}

# The test suites of the code that reads outside input (the dataset, the JSON
# codec, the cipher, the wire protocol and the PNR XML), built with clang's
# AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/, with
# every fuzz target: the libFuzzer programs scripts/fuzz.sh runs, whose corpora
# ctest replays there (tests/fuzz). Clang, not GCC: libFuzzer comes with it, and
# code it does not accept fails the build here rather than only in a fuzz run.
KV_FUZZ_TARGETS="filter json delta tidewirexml supplieranswers controlrows appserver amadeus_import worldspan_dir teskar_records apollo_xml getreservation teskar_ws datasetfile codecondition settingsfile rtf httphead answerframes httpanswer startupcache appliedanswer dupeoptions groupcontract amadeus_cruise tidewire_readback textfile profilesearch jsonhttp xml_import_reader"
KV_SANITIZED_TARGETS="tests_data tests_data_dataset tests_data_json tests_remote tests_rescards_model
    $(printf 'fuzz_%s ' $KV_FUZZ_TARGETS)"
KV_SANITIZED_TESTS='^(data_dataset|data_json|remote|fuzz)/|^data/(RijndaelCipher|FbCursorRowSourceTest|FbStatement|FbTransaction)|^rescards_model/(PnrRescardXmlTest|PnrModelTest|TPnr[A-Za-z]*|TVendorInfoTest|ProperCaseNameTest)\.'

# Configures build-sanitize/ (once, or again for a warnings-as-errors run) and builds the given targets of
# it, by default the sanitized suites and every fuzz target.
configure_and_build_sanitized() {
    local build="$root/build-sanitize"
    install_packages clang libclang-rt-dev
    use_compiler_cache
    # A tree configured for another compiler cannot be switched: it is made again.
    if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^KV_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
        rm -rf "$build"
    fi
    if [ ! -f "$build/build.ninja" ] || [ -n "${KV_WARNINGS_AS_ERRORS:-}" ]; then
        CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DKV_SANITIZE=ON -DKV_FUZZ=ON -DKV_WARNINGS_AS_ERRORS="${KV_WARNINGS_AS_ERRORS:-OFF}"
    fi
    local targets=("$@")
    # shellcheck disable=SC2206
    [ ${#targets[@]} -gt 0 ] || targets=($KV_SANITIZED_TARGETS)
    cmake --build "$build" --target "${targets[@]}" -- -j"$(build_jobs)"
}
