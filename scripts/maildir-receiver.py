#!/usr/bin/python3
"""A development mail receiver: an SMTP server (aiosmtpd) on 127.0.0.1 that delivers every mail
into a Maildir, as a real mail server would, for "saffin-exchange receive" to read.

    scripts/maildir-receiver.py --port 2525 --maildir exchange-mail

It offers AUTH without TLS and accepts any login, so the program's upload settings (libcurl logs in
whenever the server offers AUTH) work against it unchanged. Each login and delivery is reported
on stdout. The system Python, since aiosmtpd comes from Debian."""
import argparse
import mailbox
import logging
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, default=2525)
parser.add_argument("--maildir", required=True)
args = parser.parse_args()
# aiosmtpd 1.4 logs a warning about its own use of a deprecated field on every login.
logging.getLogger("mail.log").addFilter(lambda record: "login_data is deprecated" not in record.getMessage())
maildir = mailbox.Maildir(args.maildir, create=True)


def report(text):
    print("maildir-receiver: " + text, flush=True)


class Deliver:
    async def handle_DATA(self, server, session, envelope):
        # Maildir delivery: written to tmp/, then moved to new/ whole.
        key = maildir.add(envelope.original_content or envelope.content)
        report("mail from %s delivered to %s/new/%s" % (envelope.mail_from, args.maildir, key))
        return "250 Message delivered"


def accept_any_login(server, session, envelope, mechanism, auth_data):
    login = getattr(auth_data, "login", b"") or b""
    report("login %s (%s)" % (login.decode("utf-8", "replace"), mechanism))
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
