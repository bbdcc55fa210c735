#!/usr/bin/env python3
"""Writes the version-1 recovery files the reader tests read.

Each value is a tag byte and its little-endian payload (struct); the password
is enciphered by the openssl command line (AES-128-ECB, no salt), so the files
also show that the program's cipher is that one. Run it in this folder:
    python3 make_pwd_files.py
"""
import struct
import subprocess

# The installation's default archive key for version-1 files.
KEY = "4B5350574441524348495645314B4559"


def integer(value, tag=None):
    if tag is None:
        tag = 2 if -128 <= value <= 127 else 3 if -32768 <= value <= 32767 else 4
    return bytes([tag]) + struct.pack({2: "<b", 3: "<h", 4: "<i"}[tag], value)


def string(text, tag):
    if tag == 6:
        data = text.encode("cp1252")
        return struct.pack("<BB", 6, len(data)) + data
    if tag == 12:
        data = text.encode("cp1252")
        return struct.pack("<BI", 12, len(data)) + data
    if tag == 18:
        data = text.encode("utf-16-le")
        return struct.pack("<BI", 18, len(data) // 2) + data
    data = text.encode("utf-8")
    return struct.pack("<BI", 20, len(data)) + data


def date_time(days):
    return struct.pack("<Bd", 17, days)


def encipher(password):
    out = subprocess.run(["openssl", "enc", "-aes-128-ecb", "-K", KEY, "-nosalt"],
                         input=password.encode("cp1252"), capture_output=True, check=True).stdout
    return out.hex().upper()


def pwd_file(password, tag, start="STARTOFPWDFILE", version=1, encrypt_type=0,
             end="ENDOFPWDFILE", ods=12, stored=date_time(46000.5)):
    return b"".join([
        string(start, tag), integer(version), integer(ods), string("WI-V3.0.10", tag),
        string("0" * 32, tag), integer(0), integer(len(password)),
        string(encipher(password), tag), integer(encrypt_type), stored, string(end, tag)])


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


write("v1_short.pwd", pwd_file("Secret#1", 6))
write("v1_long.pwd", pwd_file("Long and only ASCII", 12, ods=1000))
write("v1_wide.pwd", pwd_file("Wide#22", 18, ods=100000))
write("v1_utf8.pwd", pwd_file("Pässwort€", 20, stored=integer(46000)))
write("bad_start.pwd", pwd_file("Secret#1", 6, start="STARTOFPWDFILX"))
write("bad_end.pwd", pwd_file("Secret#1", 6, end="ENDOFPWDFILEX"))
write("damaged.pwd", pwd_file("Secret#1", 6)[:-7])
write("version3.pwd", pwd_file("Secret#1", 6, version=3))
write("encrypt1.pwd", pwd_file("Secret#1", 6, encrypt_type=1))
