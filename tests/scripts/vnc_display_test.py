#!/usr/bin/env python3
"""Starts the program through scripts/vnc-display.sh, logs in to its VNC server on
127.0.0.1 with the printed password, reads the screen and finds the login dialog
on it, then stops everything with SIGINT.

    vnc_display_test.py <vnc-display.sh> <program>
"""
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
DIALOG_TITLE = "Kestrovane Login"


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def free_loopback_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listeners_on(port):
    """The local addresses that listen on a TCP port, from /proc/net/tcp and tcp6."""
    found = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as f:
                rows = f.read().splitlines()[1:]
        except FileNotFoundError:
            continue
        for row in rows:
            local, state = row.split()[1], row.split()[3]
            address, local_port = local.split(":")
            if state == "0A" and int(local_port, 16) == port:
                raw = bytes.fromhex(address)
                # The kernel writes each 32-bit word in host order.
                words = b"".join(raw[i:i + 4][::-1] for i in range(0, len(raw), 4))
                family = socket.AF_INET if len(raw) == 4 else socket.AF_INET6
                found.append(socket.inet_ntop(family, words))
    return found


def des_response(password, challenge):
    # VNC authentication: DES of the challenge with the password's bytes, each
    # byte's bits reversed, as the key.
    key = bytes(int(f"{b:08b}"[::-1], 2) for b in password.encode()[:8].ljust(8, b"\0"))
    result = subprocess.run(
        ["openssl", "enc", "-des-ecb", "-nopad", "-K", key.hex(), "-provider", "legacy", "-provider", "default"],
        input=challenge, capture_output=True, check=True)
    return result.stdout


def recv_exact(sock, size):
    data = bytearray()
    while len(data) < size:
        chunk = sock.recv(size - len(data))
        if not chunk:
            fail("the VNC server closed the connection")
        data += chunk
    return bytes(data)


def vnc_connect(port, password):
    """A socket past RFB 3.8 password authentication, or None when the password is refused."""
    s = socket.create_connection(("127.0.0.1", port), timeout=10)
    version = recv_exact(s, 12)
    if not version.startswith(b"RFB "):
        fail("not a VNC server: %r" % version)
    s.sendall(b"RFB 003.008\n")
    types = recv_exact(s, recv_exact(s, 1)[0])
    if 2 not in types:
        fail("the server offers no password authentication: %r" % list(types))
    if 1 in types:
        fail("the server lets viewers in without a password")
    s.sendall(b"\x02")
    s.sendall(des_response(password, recv_exact(s, 16)))
    if struct.unpack(">I", recv_exact(s, 4))[0] != 0:
        s.close()
        return None
    return s


def vnc_screenshot(port, password):
    """The screen as (width, height, 32-bit pixels) read by a plain RFB client."""
    s = vnc_connect(port, password)
    if s is None:
        fail("the printed password was refused")
    with s:
        s.sendall(b"\x01")
        width, height = struct.unpack(">HH", recv_exact(s, 4))
        recv_exact(s, 16)
        recv_exact(s, struct.unpack(">I", recv_exact(s, 4))[0])
        # 32 bits per pixel, true colour, little endian; raw encoding only.
        s.sendall(struct.pack(">B3xBBBBHHHBBB3x", 0, 32, 24, 0, 1, 255, 255, 255, 16, 8, 0))
        s.sendall(struct.pack(">BxHi", 2, 1, 0))
        s.sendall(struct.pack(">BBHHHH", 3, 0, 0, 0, width, height))
        pixels = bytearray(width * height * 4)
        while True:
            kind = recv_exact(s, 1)[0]
            if kind == 0:
                break
            if kind == 2:
                continue
            if kind == 3:
                recv_exact(s, 3)
                recv_exact(s, struct.unpack(">I", recv_exact(s, 4))[0])
                continue
            fail("unexpected VNC message %d" % kind)
        recv_exact(s, 1)
        for _ in range(struct.unpack(">H", recv_exact(s, 2))[0]):
            x, y, w, h, encoding = struct.unpack(">HHHHi", recv_exact(s, 12))
            if encoding != 0:
                fail("unexpected encoding %d" % encoding)
            data = recv_exact(s, w * h * 4)
            for row in range(h):
                start = ((y + row) * width + x) * 4
                pixels[start:start + w * 4] = data[row * w * 4:(row + 1) * w * 4]
        return width, height, bytes(pixels)


def colours_in(screen, box):
    width, _, pixels = screen
    x, y, w, h = box
    found = set()
    for row in range(y, y + h):
        start = (row * width + x) * 4
        line = pixels[start:start + w * 4]
        found.update(line[i:i + 3] for i in range(0, len(line), 4))
    return found


def main():
    script, program = sys.argv[1], sys.argv[2]
    for tool in ("Xvnc", "vncpasswd", "xauth", "xwininfo", "openssl"):
        if not shutil.which(tool):
            print(tool + " is not installed; skipped")
            return SKIP
    home = tempfile.mkdtemp(prefix="kv-vnc-")
    port = free_loopback_port()
    env = dict(os.environ, HOME=home, XDG_STATE_HOME=home + "/state", XDG_DATA_HOME=home + "/data",
               XDG_CONFIG_HOME=home + "/config", XDG_CACHE_HOME=home + "/cache",
               KV_VNC_PORT=str(port), KV_VNC_GEOMETRY="1024x768")
    env.pop("KV_VNC_PASSWORD", None)
    env.pop("DISPLAY", None)
    children = []
    runner = subprocess.Popen(["bash", script, program], env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, start_new_session=True)
    try:
        printed = []
        while not any(line.strip().startswith("ssh -L") for line in printed):
            line = runner.stdout.readline()
            if not line:
                fail("the script ended before saying how to connect:\n" + "".join(printed))
            printed.append(line)
        text = "".join(printed)
        if not re.search(r"^    ssh -L %d:127\.0\.0\.1:%d \S+@\S+$" % (port, port), text, re.M):
            fail("no tunnel line for port %d:\n%s" % (port, text))
        if "localhost:%d" % port not in text:
            fail("no viewer address:\n" + text)
        found = re.search(r"^VNC password \(shown only now\): (\S+)$", text, re.M)
        if not found:
            fail("no password printed:\n" + text)
        password = found.group(1)

        run_dir = wait_for("the run folder", lambda: [os.path.join(home, "state/kestrovane/vnc", d)
                                                       for d in os.listdir(home + "/state/kestrovane/vnc")], 5)[0]
        for name in ("passwd", "xauthority"):
            mode = os.stat(os.path.join(run_dir, name)).st_mode & 0o777
            if mode != 0o600:
                fail("%s has mode %o" % (name, mode))

        # The display, the program and, where jwm is installed, the window manager.
        managed = shutil.which("jwm") is not None
        def started_children():
            with open("/proc/%d/task/%d/children" % (runner.pid, runner.pid)) as f:
                pids = [int(p) for p in f.read().split()]
            return pids if len(pids) == (3 if managed else 2) else None

        children += wait_for("the display and the program", started_children, 5)
        for pid in children:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                if password.encode() in f.read():
                    fail("the password is on a command line")

        if listeners_on(port) != ["127.0.0.1"]:
            fail("the VNC port listens on %s" % listeners_on(port))

        # The dialog's place on the screen, asked of the display the program uses. A child shows its
        # own environment only once it has executed its program, so this waits for that.
        def program_displays():
            found = []
            for pid in children:
                with open("/proc/%d/cmdline" % pid, "rb") as f:
                    if not f.read().startswith(program.encode()):
                        continue
                with open("/proc/%d/environ" % pid, "rb") as f:
                    found += [v[len(b"DISPLAY="):].decode() for v in f.read().split(b"\0")
                              if v.startswith(b"DISPLAY=")]
            return found if len(found) == 1 else None

        displays = wait_for("the program's display", program_displays, 10)
        x_env = dict(env, DISPLAY=displays[0], XAUTHORITY=os.path.join(run_dir, "xauthority"))

        def dialog_box():
            tree = subprocess.run(["xwininfo", "-root", "-tree"], env=x_env, capture_output=True, text=True)
            for row in tree.stdout.splitlines():
                if '"%s' % DIALOG_TITLE in row:
                    size = re.search(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)\s*$", row)
                    w, h, x, y = (int(size.group(i)) for i in (1, 2, 5, 6))
                    return (x, y, w, h)
            return None

        box = wait_for("the login dialog", dialog_box, 20)
        if ":%s that VNC serves" % displays[0].lstrip(":") not in text:
            fail("the display %s is not named:\n%s" % (displays[0], text))
        if managed:
            def framed():
                tree = subprocess.run(["xwininfo", "-root", "-children"], env=x_env, capture_output=True, text=True)
                return DIALOG_TITLE not in tree.stdout and "children" in tree.stdout
            # A managed window is a child of the manager's frame, not of the root window.
            wait_for("the window manager's frame around the login dialog", framed, 10)
        if vnc_connect(port, "".join(chr(ord(c) ^ 1) for c in password)) is not None:
            fail("a wrong password was let in")

        def painted_screen():
            screen = vnc_screenshot(port, password)
            return screen if len(colours_in(screen, box)) >= 16 else None

        screen = wait_for("the login dialog on the VNC screen", painted_screen, 10)
        width, height, pixels = screen
        # Kept beside the test's other output for a look by eye.
        with open("vnc_display_screen.ppm", "wb") as f:
            f.write(b"P6 %d %d 255\n" % (width, height))
            f.write(b"".join(pixels[i + 2:i + 3] + pixels[i + 1:i + 2] + pixels[i:i + 1]
                             for i in range(0, len(pixels), 4)))

        runner.send_signal(signal.SIGINT)
        try:
            rc = runner.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail("the script did not end after SIGINT")
        if rc != 0:
            fail("the script ended with %d after SIGINT" % rc)

        def gone(pid):
            try:
                with open("/proc/%d/stat" % pid) as f:
                    return f.read().split(") ")[1].startswith("Z")
            except FileNotFoundError:
                return True

        for pid in children:
            wait_for("process %d to end" % pid, lambda: gone(pid), 5)
        if os.path.exists(run_dir):
            fail("the password file was left behind")
        print("ok: login dialog at %s on a %dx%d screen" % (box, width, height))
        return 0
    finally:
        if runner.poll() is None:
            os.killpg(runner.pid, signal.SIGKILL)
            runner.wait()
        # The display and the program lead sessions of their own.
        for pid in children:
            try:
                os.killpg(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
