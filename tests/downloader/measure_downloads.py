#!/usr/bin/python3
"""Measures libferrow's downloads against the test FTP server (ftp_server.py), as a host calls them.

Loads the library without a display (so that calls run side by side, their messages on standard
error), starts one server (active mode, SIZE refused, plus whatever --server-option adds), and
runs --count downloads from it, --at-once at a time. Before each download its
destination holds an old file; afterwards each one is counted as
  whole:          1, and the destination holds the server's file
  failed:         0, and the old file is still there
  false success:  1, but the destination is not the server's file
  lost old file:  0, and the old file is gone or changed
It prints the counts, how long the calls took, and how long each call went on after the last
message the library wrote (meaningful with --at-once 1). --busy N keeps N busy processes running
meanwhile, to measure on a loaded machine; they are ended when the measurement ends.

Example, from the build folder:
  ../tests/downloader/measure_downloads.py --library downloader/libferrow.so \\
      --count 1000 --at-once 10 --busy 30 --server-option=--connect-back-after=0.3
"""
import argparse
import ctypes
import os
import random
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SERVER_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ftp_server.py")
OLD_CONTENTS = b"old contents"


class Server:
    def __init__(self, root, options, lifetime):
        self.process = subprocess.Popen(
            [sys.executable, SERVER_SCRIPT, root, "--refuse-size", "--lifetime", str(lifetime)] +
            options, stdout=subprocess.PIPE, text=True)
        self.port = int(self.process.stdout.readline())

    def stop(self):
        self.process.terminate()
        self.process.wait()


class MessageClock:
    """Standard error goes through a pipe, each line stamped with the time it arrived."""

    MARK = "measure_downloads mark"

    def __init__(self):
        self.lines = []  # (time, text), the marks left out
        self.marked = threading.Condition()
        self.marks_seen = 0
        self.marks_made = 0
        read_end, write_end = os.pipe()
        self.saved = os.dup(2)
        os.dup2(write_end, 2)
        os.close(write_end)
        self.reader = threading.Thread(target=self.read, args=(read_end,), daemon=True)
        self.reader.start()

    def read(self, descriptor):
        with os.fdopen(descriptor, "rb") as stream:
            for line in stream:
                arrived = time.monotonic()
                text = line.decode(errors="replace").rstrip()
                with self.marked:
                    if text == self.MARK:
                        self.marks_seen += 1
                        self.marked.notify_all()
                    else:
                        self.lines.append((arrived, text))

    def last_since(self, started):
        """The time of the last line written since started, once every earlier line is in."""
        with self.marked:
            self.marks_made += 1
            wanted = self.marks_made
        os.write(2, (self.MARK + "\n").encode())
        with self.marked:
            self.marked.wait_for(lambda: self.marks_seen >= wanted)
            times = [arrived for arrived, _ in self.lines if arrived >= started]
        return max(times) if times else None

    def restore(self):
        os.dup2(self.saved, 2)
        os.close(self.saved)


def download_all(library, server, at_once, count, folder, expected):
    tallies = {"whole": 0, "failed": 0, "false success": 0, "lost old file": 0}
    durations = []
    lingering = []
    lock = threading.Lock()
    next_index = iter(range(count))

    def run(slot, clock):
        destination = os.path.join(folder, "copy%d" % slot)
        text = ("127.0.0.1:%d;f.bin;%s" % (server.port, destination)).encode()
        while True:
            with lock:
                if next(next_index, None) is None:
                    return
            with open(destination, "wb") as old:
                old.write(OLD_CONTENTS)
            started = time.monotonic()
            result = library.DownloadFile(0, 0, text)
            ended = time.monotonic()
            with open(destination, "rb") as copy:
                contents = copy.read()
            if result == 1:
                kind = "whole" if contents == expected else "false success"
            else:
                kind = "failed" if contents == OLD_CONTENTS else "lost old file"
            last_message = clock.last_since(started)
            with lock:
                tallies[kind] += 1
                durations.append(ended - started)
                if last_message is not None:
                    lingering.append(max(0.0, ended - last_message))

    clock = MessageClock()
    try:
        threads = [threading.Thread(target=run, args=(slot, clock)) for slot in range(at_once)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        clock.restore()
    return tallies, durations, lingering, [text for _, text in clock.lines]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--library", required=True)
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--at-once", type=int, default=10)
    parser.add_argument("--size", type=int, default=3000)
    parser.add_argument("--busy", type=int, default=0)
    parser.add_argument("--server-option", action="append", default=[])
    args = parser.parse_args()

    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        os.environ.pop(name, None)
    library = ctypes.CDLL(os.path.abspath(args.library))
    library.DownloadFile.argtypes = [ctypes.c_uint32, ctypes.c_int32, ctypes.c_char_p]
    library.DownloadFile.restype = ctypes.c_int32

    busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
            for _ in range(args.busy)]
    server = None
    try:
        with tempfile.TemporaryDirectory() as root, tempfile.TemporaryDirectory() as folder:
            expected = random.Random(1).randbytes(args.size)
            with open(os.path.join(root, "f.bin"), "wb") as served:
                served.write(expected)
            server = Server(root, args.server_option, lifetime=24 * 3600)
            started = time.monotonic()
            tallies, durations, lingering, lines = download_all(library, server, args.at_once,
                                                                args.count, folder, expected)
            took = time.monotonic() - started
    finally:
        if server is not None:
            server.stop()
        for process in busy:
            process.kill()
            process.wait()

    print("%d downloads, %d at a time, %d busy processes, %.1f s; load average now %s" %
          (args.count, args.at_once, args.busy, took, " ".join("%.1f" % l for l in os.getloadavg())))
    for kind, number in tallies.items():
        print("  %-14s %d" % (kind, number))
    print("  call took: median %.3f s, longest %.3f s" %
          (statistics.median(durations), max(durations)))
    if lingering:
        print("  after the last message: longest %.3f s (%d calls with a message)" %
              (max(lingering), len(lingering)))
    for message in sorted(set(lines)):
        print("  message: %s (%d)" % (message, lines.count(message)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
