#!/usr/bin/python3
"""An anonymous, read-only FTP server on 127.0.0.1 for the downloader's tests.

Prints the port it listens on, then serves ROOT until it is stopped or its lifetime runs out.
It can misbehave on purpose:
  --announce-extra N  SIZE reports N bytes more than the file has (fewer when N is negative)
  --size-reply TEXT   SIZE answers "213 TEXT" for every file
  --stall SECONDS     a download sends its first 4 KB, then nothing for SECONDS
  --refuse-size       SIZE is a command the server does not know
  --data-connection MODE
                      refused: its connection back to the client never succeeds; RETR is
                               answered 150, then 425
                      claimed: no connection back either, yet RETR is answered 150, then 226
                      reset:   the data connection sends its first 1 KB, then is reset, and the
                               server says nothing more
                      dropped: as reset, but the data connection is closed normally
  --connect-back-after SECONDS
                      EPRT is accepted without connecting; the connection back is made only
                      SECONDS after RETR has been answered "150", as many servers do
  --report-delay SECONDS
                      the report "226" comes SECONDS after the data connection has closed
  --silent-after-data the file is sent, then nothing more is said: no report, no answer to QUIT
  --ignore-quit       QUIT is never answered, and the control connection stays open
  --send-rate BYTES   a download flows at no more than BYTES a second
"""
import argparse
import logging
import socket
import struct
import sys
import time

from pyftpdlib import handlers
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer

STALL_FIRST_BYTES = 4096
BROKEN_FIRST_BYTES = 1024
NO_CONNECTION_BACK = ("refused", "claimed")
BROKEN_OFF = ("reset", "dropped")
CONNECT_BACK_SECONDS = 10


def make_handler(announce_extra, size_reply, refuse_size, data_connection, sending):
    class Handler(handlers.FTPHandler):
        client_port = None

        def ftp_SIZE(self, path):
            if refuse_size:
                self.respond("502 Command not implemented.")
                return
            if size_reply is not None:
                self.respond("213 " + size_reply)
                return
            if announce_extra == 0 or not self.fs.isfile(self.fs.realpath(path)):
                return super().ftp_SIZE(path)
            self.respond("213 %d" % (self.fs.getsize(path) + announce_extra))

        # Like the many servers that connect back only once RETR asks for the file.
        def _make_eport(self, ip, port):
            if data_connection not in NO_CONNECTION_BACK and not sending.by_hand:
                return super()._make_eport(ip, port)
            self.client_port = (ip, port)
            self.respond("200 Active data connection accepted.")

        # pyftpdlib keeps the connector of a connection back after handing its socket on, and
        # closes it again when the session ends: by the descriptor number it had, which by then
        # may belong to another session's connection back, still being made. That one is taken
        # off the server's loop, and its EPRT is never answered. The connector's work is done.
        def _on_dtp_connection(self):
            self._dtp_connector = None
            return super()._on_dtp_connection()

        def ftp_QUIT(self, line):
            if sending.silent_after_data or sending.ignore_quit:
                return
            super().ftp_QUIT(line)

        def ftp_RETR(self, file):
            if sending.by_hand and data_connection is None:
                return self.send_by_hand(file)
            if data_connection in NO_CONNECTION_BACK:
                self.respond("150 Opening data connection.")
                if data_connection == "refused":
                    self.respond("425 Can't open data connection.")
                else:
                    self.respond("226 Transfer complete.")
                return None
            if data_connection in BROKEN_OFF and self.data_channel is not None:
                self.respond("125 Data connection already open. Transfer starting.")
                self.break_off_data_connection(data_connection == "reset")
                return None
            return super().ftp_RETR(file)

        # "150" first, then the connection back and the file, then the report, each when the
        # options say.
        def send_by_hand(self, file):
            try:
                with self.fs.open(file, "rb") as source:
                    data = source.read()
            except OSError as err:
                self.respond("550 %s." % err.strerror)
                return None
            self.respond("150 Opening data connection.")
            self.ioloop.call_later(sending.connect_back_after, self.connect_back, data)
            return file

        def connect_back(self, data):
            if self._closed:
                return
            try:
                with socket.create_connection(self.client_port, CONNECT_BACK_SECONDS) as channel:
                    channel.sendall(data)
            except OSError:
                self.respond("425 Can't open data connection.")
                return
            if not sending.silent_after_data:
                self.ioloop.call_later(sending.report_delay, self.report_sent)

        def report_sent(self):
            if not self._closed:
                self.respond("226 Transfer complete.")

        def break_off_data_connection(self, reset):
            channel = self.data_channel
            self.data_channel = None
            channel.del_channel()
            if channel._idler is not None:
                channel._idler.cancel()
            channel.socket.setblocking(True)
            channel.socket.sendall(b"x" * BROKEN_FIRST_BYTES)
            if reset:
                # Linger on, for no time: close() then sends a reset instead of the normal end.
                channel.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                          struct.pack("ii", 1, 0))
            channel.socket.close()

    return Handler


def make_slow_data_handler(send_rate):
    class SlowDataHandler(handlers.ThrottledDTPHandler):
        write_limit = send_rate

        # Rests after every chunk for as long as the chunk takes at the rate (the library's own
        # throttle lets the first second's worth through at once).
        def _throttle_bandwidth(self, len_chunk, max_speed):
            def wake():
                self.add_channel(events=self.ioloop.WRITE)

            self.del_channel()
            self._cancel_throttler()
            self._throttler = self.ioloop.call_later(len_chunk / max_speed, wake,
                                                     _errback=self.handle_error)

    return SlowDataHandler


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
    parser.add_argument("--refuse-size", action="store_true")
    parser.add_argument("--data-connection", choices=NO_CONNECTION_BACK + BROKEN_OFF)
    parser.add_argument("--connect-back-after", type=float)
    parser.add_argument("--report-delay", type=float, default=0)
    parser.add_argument("--silent-after-data", action="store_true")
    parser.add_argument("--ignore-quit", action="store_true")
    parser.add_argument("--send-rate", type=int, default=0)
    args = parser.parse_args()
    args.by_hand = (args.connect_back_after is not None or args.report_delay > 0 or
                    args.silent_after_data)
    if args.connect_back_after is None:
        args.connect_back_after = 0

    logging.getLogger("pyftpdlib").addHandler(logging.NullHandler())
    logging.getLogger("pyftpdlib").setLevel(logging.WARNING)
    if args.stall > 0:
        handlers.FileProducer = make_stalling_producer(args.stall)

    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(args.root)
    handler = make_handler(args.announce_extra, args.size_reply, args.refuse_size,
                           args.data_connection, args)
    handler.authorizer = authorizer
    if args.send_rate > 0:
        handler.dtp_handler = make_slow_data_handler(args.send_rate)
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
