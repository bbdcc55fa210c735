#!/usr/bin/env python3
"""SMTP server for the mail tests: AUTH LOGIN, optionally STARTTLS or TLS
from the first byte.

Every accepted message is written to <out>/message-<n>.json, decoded by
Python's own e-mail parser so that the tests check what a real reader sees,
with its raw text beside it as <out>/message-<n>.eml. <out>/stats.json counts
the TCP sessions, the AUTH, RCPT and DATA commands seen so far.
Prints "listening" once the socket accepts connections; stop it with SIGTERM.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import itertools
import json
import os
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


def calendar_body(message):
    """The text/calendar part offered as an alternative of the body (not an
    attachment): its method parameter, the types of its alternatives in order
    and its text; None when the message has none."""
    for part in message.walk():
        if part.get_content_type() != "multipart/alternative":
            continue
        for sub in part.iter_parts():
            if sub.get_content_type() == "text/calendar" and sub.get_content_disposition() != "attachment":
                return {
                    "method": sub.get_param("method"),
                    "alternatives": [p.get_content_type() for p in part.iter_parts()],
                    "text": sub.get_content(),
                }
    return None


def tree(part):
    """The part's MIME tree as a reader parses it: content type and its
    parameters, Content-ID, disposition, file name, the text of a text part
    and the parts below a multipart."""
    node = {
        "type": part.get_content_type(),
        "params": {k: v for k, v in part.get_params()[1:]} if part.get_params() else {},
        "cid": part["Content-ID"],
        "disposition": part.get_content_disposition(),
        "filename": part.get_filename(),
    }
    if part.is_multipart():
        node["parts"] = [tree(sub) for sub in part.iter_parts()]
    elif part.get_content_maintype() == "text":
        node["text"] = part.get_content()
    return node


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert", help="certificate for STARTTLS; without it, no TLS is offered")
    parser.add_argument("--key")
    parser.add_argument("--max-tls-1-1", action="store_true",
                        help="offer nothing newer than TLS 1.1 (an outdated server)")
    parser.add_argument("--implicit-tls", action="store_true",
                        help="TLS from the first byte with --cert (an smtps listener) instead of STARTTLS")
    parser.add_argument("--data-reply", type=int, choices=[451, 550],
                        help="answer every DATA with this code instead of taking the message")
    parser.add_argument("--data-reply-text",
                        help="the text after the code of --data-reply (empty: the code alone)")
    parser.add_argument("--rcpt-reply", type=int, choices=[451, 550],
                        help="answer every RCPT with this code instead of taking the recipient")
    parser.add_argument("--rcpt-reply-text", default="Requested action not taken: mailbox unavailable",
                        help="the text after the code of --rcpt-reply (empty: the code alone)")
    parser.add_argument("--silent", action="store_true",
                        help="accept connections but never say a word")
    args = parser.parse_args()

    tls_context = None
    if args.cert:
        tls_context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls_context.load_cert_chain(args.cert, args.key)
        if args.max_tls_1_1:
            tls_context.set_ciphers("DEFAULT:@SECLEVEL=0")
            with warnings.catch_warnings():
                warnings.simplefilter("ignore", DeprecationWarning)
                tls_context.minimum_version = ssl.TLSVersion.TLSv1
                tls_context.maximum_version = ssl.TLSVersion.TLSv1_1

    counter = itertools.count(1)
    stats = {"sessions": 0, "auth": 0, "rcpt": 0, "data": 0}

    def write_stats():
        name = os.path.join(args.out, "stats.json")
        with open(name + ".tmp", "w", encoding="utf-8") as f:
            json.dump(stats, f)
        os.replace(name + ".tmp", name)

    write_stats()

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (mechanism == "LOGIN"
              and auth_data.login == args.user.encode()
              and auth_data.password == args.password.encode())
        return AuthResult(success=ok, handled=False, auth_data=auth_data.login.decode())

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            stats["rcpt"] += 1
            write_stats()
            if args.rcpt_reply:
                return ("%d %s" % (args.rcpt_reply, args.rcpt_reply_text)).rstrip()
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            stats["data"] += 1
            write_stats()
            if args.data_reply and args.data_reply_text is not None:
                return ("%d %s" % (args.data_reply, args.data_reply_text)).rstrip()
            if args.data_reply == 451:
                return "451 Requested action aborted: local error in processing"
            if args.data_reply == 550:
                return "550 Requested action not taken: relay denied"
            message = email.message_from_bytes(envelope.content, policy=email.policy.default)
            body = message.get_body(preferencelist=("plain",))
            record = {
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "from": str(message["From"]),
                "to": [str(a) for a in message["To"].addresses] if message["To"] else [],
                "subject": str(message["Subject"]),
                "body": body.get_content() if body is not None else None,
                "attachments": [
                    {"filename": part.get_filename(),
                     "data": base64.b64encode(part.get_content()).decode()}
                    for part in message.iter_attachments()
                ],
                "calendar": calendar_body(message),
                "tree": tree(message),
                "headers": {k: str(v) for k, v in message.items()},
                "tls": session.ssl is not None or args.implicit_tls,
                "login": session.auth_data,
            }
            name = os.path.join(args.out, "message-%d" % next(counter))
            with open(name + ".eml", "wb") as f:
                f.write(envelope.original_content or envelope.content)
            name += ".json"
            with open(name + ".tmp", "w", encoding="utf-8") as f:
                json.dump(record, f, ensure_ascii=False)
            os.replace(name + ".tmp", name)
            return "250 Message accepted"

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    class CountingSMTP(SMTP):
        async def smtp_AUTH(self, arg):
            stats["auth"] += 1
            write_stats()
            return await super().smtp_AUTH(arg)

    class Silent(asyncio.Protocol):
        def data_received(self, data):
            pass

    starttls = tls_context if not args.implicit_tls else None

    def factory():
        stats["sessions"] += 1
        write_stats()
        if args.silent:
            return Silent()
        return CountingSMTP(Handler(), hostname="localhost", loop=loop,
                    tls_context=starttls, require_starttls=starttls is not None,
                    authenticator=authenticator, auth_required=True,
                    auth_require_tls=starttls is not None,
                    auth_exclude_mechanism=["PLAIN"])

    listen_tls = tls_context if args.implicit_tls else None
    server = loop.run_until_complete(
        loop.create_server(factory, host="127.0.0.1", port=args.port, ssl=listen_tls))
    print("listening", flush=True)
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(main())
