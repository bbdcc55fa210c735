#!/usr/bin/env bash
# Runs a windowed program on a virtual display that a VNC viewer reaches through
# an SSH tunnel: Xvnc is the display and the VNC server in one, listens on
# 127.0.0.1 only and asks for a password. Ctrl-C (SIGINT) or SIGTERM stops the
# program and the display and exits with 0; when the program ends by itself, the
# display goes too and its exit code is ours.
#
#   vnc-display.sh <program> [arguments...]
#
# KV_VNC_PORT      the VNC port (5901)
# KV_VNC_PASSWORD  the password; without it a new one is made and printed once
# KV_VNC_GEOMETRY  the size of the display (1280x800)
#
# When jwm is installed it manages the display's windows (title bars to move
# them by), with scripts/vnc-jwmrc.
# shellcheck disable=SC2317  # the stop functions run from traps
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 <program> [arguments...]" >&2
    exit 2
fi
port=${KV_VNC_PORT:-5901}
geometry=${KV_VNC_GEOMETRY:-1280x800}
for tool in Xvnc vncpasswd xauth; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (Debian packages tigervnc-standalone-server, tigervnc-tools, xauth)." >&2
        exit 1
    fi
done

# The password file and the display's cookie live in a folder only this user
# can read; they are written from standard input, never named on a command line.
umask 077
dir="${XDG_STATE_HOME:-$HOME/.local/state}/kestrovane/vnc"
mkdir -p "$dir"
chmod 700 "$dir"
work=$(mktemp -d "$dir/run.XXXXXX")
passwd_file="$work/passwd"
auth_file="$work/xauthority"
display_fifo="$work/display"

xvnc_pid=""
wm_pid=""
program_pid=""

# Each child leads its own session (setsid), so the whole group of each goes:
# SIGTERM first, SIGKILL if it is still there after a few seconds.
stop_group() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM -- "-$pid" 2>/dev/null || return 0
    (sleep 5 && kill -KILL -- "-$pid") >/dev/null 2>&1 &
    local watchdog=$!
    wait "$pid" 2>/dev/null || true
    # The watchdog inherits the ignored SIGTERM of the stopping script.
    kill -KILL "$watchdog" 2>/dev/null || true
    wait "$watchdog" 2>/dev/null || true
}

stop_all() {
    trap '' INT TERM
    stop_group "$program_pid"
    program_pid=""
    stop_group "$wm_pid"
    wm_pid=""
    stop_group "$xvnc_pid"
    xvnc_pid=""
}

cleanup() {
    stop_all
    rm -rf "$work"
}
trap cleanup EXIT
trap 'stop_all; echo "Stopped."; exit 0' INT TERM

password=${KV_VNC_PASSWORD:-}
generated=""
if [ -z "$password" ]; then
    password=$(head -c 6 /dev/urandom | base64 | tr '+/' 'xy')
    generated=1
fi
printf '%s\n' "$password" | vncpasswd -f >"$passwd_file"

# The X display takes connections only with this cookie; Xvnc reads every entry
# of the file whatever display it names, so one entry is enough to start it.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$auth_file"
printf 'add :0 MIT-MAGIC-COOKIE-1 %s\n' "$cookie" | xauth -q -f "$auth_file" source -

# Xvnc picks a free display number and writes it to the pipe once it is ready.
mkfifo "$display_fifo"
setsid Xvnc -displayfd 3 -auth "$auth_file" -nolisten tcp -geometry "$geometry" -depth 24 \
    -rfbport "$port" -interface 127.0.0.1 -SecurityTypes VncAuth -PasswordFile "$passwd_file" \
    3>"$display_fifo" >"$work/xvnc.log" 2>&1 &
xvnc_pid=$!
display=""
read -r -t 20 display <"$display_fifo" || true
if [ -z "$display" ]; then
    echo "The virtual display did not start:" >&2
    cat "$work/xvnc.log" >&2
    exit 1
fi
printf 'add :%s MIT-MAGIC-COOKIE-1 %s\n' "$display" "$cookie" | xauth -q -f "$auth_file" source -

# A window manager places new windows where the program asks and lets the user
# move them; without one every window sits at the top left without a title bar.
if command -v jwm >/dev/null; then
    DISPLAY=":$display" XAUTHORITY="$auth_file" \
        setsid jwm -f "$(dirname "$0")/vnc-jwmrc" >"$work/jwm.log" 2>&1 &
    wm_pid=$!
    # A window mapped before the manager runs is framed late and keeps the size it had.
    for _ in $(seq 50); do
        DISPLAY=":$display" XAUTHORITY="$auth_file" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null \
            | grep -q 'window id' && break
        sleep 0.1
    done
fi

user=$(id -un)
host=$(hostname -f 2>/dev/null || hostname)
echo "$(basename "$1") runs on the virtual display :$display that VNC serves on 127.0.0.1:$port only."
if [ -n "$generated" ]; then
    echo "VNC password (shown only now): $password"
else
    echo "VNC password: the one in KV_VNC_PASSWORD."
fi
echo "Connect from your computer through an SSH tunnel, then point a VNC viewer at localhost:$port:"
echo "    ssh -L $port:127.0.0.1:$port $user@$host"
echo "Ctrl-C stops the program and the display."

DISPLAY=":$display" XAUTHORITY="$auth_file" QT_QPA_PLATFORM=xcb \
    setsid "$@" &
program_pid=$!

status=0
ended=""
wait -n -p ended "$program_pid" "$xvnc_pid" || status=$?
if [ "$ended" = "$xvnc_pid" ]; then
    echo "The virtual display ended:" >&2
    cat "$work/xvnc.log" >&2
    exit 1
fi
exit "$status"
