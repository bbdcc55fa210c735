#!/usr/bin/env bash
# A private Firebird server for the tests of the shared-database path
# ("host/port:path"): its own root folder, configuration, security database
# and lock folder, on a free loopback port, started by hand (there is no
# service manager). Source this file, then:
#
#     firebird_server_start   # exports KV_FIREBIRD_SERVER=127.0.0.1/<port>
#                             # and KV_FIREBIRD_SERVER_PASSWORD (SYSDBA's)
#     firebird_server_stop    # stops it and removes its folder
#
# The server runs as the current user, so it can write the databases tests
# create in their own temporary folders.

KV_FIREBIRD_BINARY=${KV_FIREBIRD_BINARY:-/usr/sbin/firebird}
KV_FIREBIRD_ISQL=${KV_FIREBIRD_ISQL:-/usr/bin/isql-fb}
KV_FIREBIRD_PACKAGE_ROOT=${KV_FIREBIRD_PACKAGE_ROOT:-/usr/lib/x86_64-linux-gnu/firebird/3.0}

_kv_fb_root=""
_kv_fb_pid=""

_kv_fb_free_port() {
    python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()'
}

_kv_fb_listening() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

firebird_server_start() {
    local port password pkg item
    if [ ! -x "$KV_FIREBIRD_BINARY" ]; then
        echo "No Firebird server at $KV_FIREBIRD_BINARY: the shared-database tests will be skipped." >&2
        return 0
    fi
    pkg=$KV_FIREBIRD_PACKAGE_ROOT
    _kv_fb_root=$(mktemp -d "${TMPDIR:-/tmp}/kv-firebird.XXXXXX")
    chmod 700 "$_kv_fb_root"
    port=$(_kv_fb_free_port)
    password=$(python3 -c 'import secrets; print(secrets.token_hex(12))')

    # The engine finds its plugins, messages and character sets below its root.
    for item in plugins intl lib UDF firebird.msg plugins.conf fbtrace.conf; do
        [ -e "$pkg/$item" ] && ln -s "$pkg/$item" "$_kv_fb_root/$item"
    done
    mkdir "$_kv_fb_root/lock"
    cat >"$_kv_fb_root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $_kv_fb_root/security3.fdb
DatabaseAccess = Full
ServerMode = Super
AuthServer = Srp
UserManager = Srp
EOF
    echo "security.db = $_kv_fb_root/security3.fdb" >"$_kv_fb_root/databases.conf"

    # A fresh security database holding only SYSDBA, made by the embedded engine.
    if ! FIREBIRD="$_kv_fb_root" FIREBIRD_LOCK="$_kv_fb_root/lock" "$KV_FIREBIRD_ISQL" -q -user SYSDBA >"$_kv_fb_root/isql.log" 2>&1 <<EOF
create database '$_kv_fb_root/security3.fdb';
create user SYSDBA password '$password' using plugin Srp;
commit;
EOF
    then
        echo "Could not make the test server's security database:" >&2
        cat "$_kv_fb_root/isql.log" >&2
        firebird_server_stop
        return 1
    fi

    FIREBIRD="$_kv_fb_root" FIREBIRD_LOCK="$_kv_fb_root/lock" "$KV_FIREBIRD_BINARY" \
        >"$_kv_fb_root/server.log" 2>&1 &
    _kv_fb_pid=$!

    local waited=0
    until _kv_fb_listening "$port"; do
        if ! kill -0 "$_kv_fb_pid" 2>/dev/null || [ $waited -ge 300 ]; then
            echo "The test Firebird server did not start:" >&2
            cat "$_kv_fb_root/server.log" "$_kv_fb_root"/firebird.log 2>/dev/null >&2
            firebird_server_stop
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done

    export KV_FIREBIRD_SERVER="127.0.0.1/$port"
    export KV_FIREBIRD_SERVER_PASSWORD="$password"
    echo "Firebird test server on $KV_FIREBIRD_SERVER (pid $_kv_fb_pid)"
}

firebird_server_stop() {
    if [ -n "$_kv_fb_pid" ]; then
        # A server still starting up may miss the first request to stop: ask
        # again each second, and end it outright when it will not go.
        local tries=0
        while kill -0 "$_kv_fb_pid" 2>/dev/null; do
            if [ $tries -ge 10 ]; then
                kill -KILL "$_kv_fb_pid" 2>/dev/null || true
                break
            fi
            kill "$_kv_fb_pid" 2>/dev/null || true
            sleep 1
            tries=$((tries + 1))
        done
        wait "$_kv_fb_pid" 2>/dev/null || true
        _kv_fb_pid=""
    fi
    if [ -n "$_kv_fb_root" ]; then
        rm -rf "$_kv_fb_root"
        _kv_fb_root=""
    fi
    unset KV_FIREBIRD_SERVER KV_FIREBIRD_SERVER_PASSWORD
}
