#!/usr/bin/python3
"""An anonymous, read-only FTP server on 127.0.0.1 for the downloader's tests.

Prints the port it listens on, then serves ROOT until it is stopped or its lifetime runs out.
It can misbehave on purpose:
  --announce-extra N  SIZE reports N bytes more than the file has (fewer when N is negative)
  --size-reply TEXT   SIZE answers "213 TEXT" for every file
  --stall SECONDS     a download sends its first 4 KB, then nothing for SECONDS
"""
import argparse
import logging
import sys
import time

from pyftpdlib import handlers
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer

STALL_FIRST_BYTES = 4096


def make_handler(announce_extra, size_reply):
    class Handler(handlers.FTPHandler):
        def ftp_SIZE(self, path):
            if size_reply is not None:
                self.respond("213 " + size_reply)
                return
            if announce_extra == 0 or not self.fs.isfile(self.fs.realpath(path)):
                return super().ftp_SIZE(path)
            self.respond("213 %d" % (self.fs.getsize(path) + announce_extra))

    return Handler


def make_stalling_producer(stall_seconds):
    class StallingProducer(handlers.FileProducer):
        sent_first = False

        def more(self):
            if not self.sent_first:
                self.sent_first = True
                return self.file.read(STALL_FIRST_BYTES)
            # The whole server stops answering, as a hung one would.
            time.sleep(stall_seconds)
            return b""

    return StallingProducer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--announce-extra", type=int, default=0)
    parser.add_argument("--size-reply")
    parser.add_argument("--stall", type=float, default=0)
    parser.add_argument("--lifetime", type=float, default=300)
    args = parser.parse_args()

    logging.getLogger("pyftpdlib").addHandler(logging.NullHandler())
    logging.getLogger("pyftpdlib").setLevel(logging.WARNING)
    if args.stall > 0:
        handlers.FileProducer = make_stalling_producer(args.stall)

    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(args.root)
    handler = make_handler(args.announce_extra, args.size_reply)
    handler.authorizer = authorizer
    # sendfile() would bypass the producer that stalls.
    handler.use_sendfile = args.stall <= 0
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)

    # Bounded, so that a test that dies never leaves a server behind for long.
    deadline = time.monotonic() + args.lifetime
    while time.monotonic() < deadline:
        server.serve_forever(timeout=0.2, blocking=False)
    server.close_all()
    return 0


if __name__ == "__main__":
    sys.exit(main())
