#!/usr/bin/env python3
"""SMTP server for the mail tests: AUTH LOGIN, optionally STARTTLS.

Every accepted message is written to <out>/message-<n>.json, decoded by
Python's own e-mail parser so that the tests check what a real reader sees.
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

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (mechanism == "LOGIN"
              and auth_data.login == args.user.encode()
              and auth_data.password == args.password.encode())
        return AuthResult(success=ok, handled=False, auth_data=auth_data.login.decode())

    class Handler:
        async def handle_DATA(self, server, session, envelope):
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
                "tls": session.ssl is not None,
                "login": session.auth_data,
            }
            name = os.path.join(args.out, "message-%d.json" % next(counter))
            with open(name + ".tmp", "w", encoding="utf-8") as f:
                json.dump(record, f, ensure_ascii=False)
            os.replace(name + ".tmp", name)
            return "250 Message accepted"

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    def factory():
        return SMTP(Handler(), hostname="localhost", loop=loop,
                    tls_context=tls_context, require_starttls=tls_context is not None,
                    authenticator=authenticator, auth_required=True,
                    auth_require_tls=tls_context is not None,
                    auth_exclude_mechanism=["PLAIN"])

    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=args.port))
    print("listening", flush=True)
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(main())
