#!/usr/bin/env python3
"""A development mail receiver: an SMTP server (aiosmtpd) on 127.0.0.1 that delivers every mail
into a Maildir, as a real mail server would, for "saffin-exchange receive" to read.

    scripts/maildir-receiver.py --port 2525 --maildir exchange-mail

It accepts any login, so the program's upload settings work against it unchanged."""
import argparse
import mailbox
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, default=2525)
parser.add_argument("--maildir", required=True)
args = parser.parse_args()
maildir = mailbox.Maildir(args.maildir, create=True)


class Deliver:
    async def handle_DATA(self, server, session, envelope):
        # Maildir delivery: written to tmp/, then moved to new/ whole.
        maildir.add(envelope.original_content or envelope.content)
        return "250 Message delivered"


def accept_any_login(server, session, envelope, mechanism, auth_data):
    return AuthResult(success=True)


controller = Controller(Deliver(), hostname="127.0.0.1", port=args.port,
                        authenticator=accept_any_login, auth_require_tls=False)
controller.start()
print("READY", flush=True)
try:
    while True:
        time.sleep(3600)
except KeyboardInterrupt:
    pass
finally:
    controller.stop()
