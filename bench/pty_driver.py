#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of 80x25 and counts what it sends.

The program gets a fixed environment (TERM=tmux-256color, a C.UTF-8 locale,
a bare PATH and its own HOME), so that two runs, or two programs, are told
the same things about the terminal. A step sends keys and then reads until
the screen shows what the step leads to (a text, or a test on the screen)
and has then been quiet for a while; the bytes read between the keys and
that moment are what the step cost. Every wait has a time limit: a screen
that does not come is an error that names it, never a figure.

The benchmark's terminal emulator (terminal.py) follows the bytes, so that
a step also yields the screen before and after it.

As a command:  pty_driver.py [--quiet-ms N] [--cwd DIR] STEPS -- PROGRAM ARGS
where STEPS is a comma list of `wait`, `key:TEXT` (Python escapes allowed,
e.g. key:end\\r) and `sleep:SECONDS`; it prints one line per step with the
bytes it cost.
"""

import argparse
import fcntl
import glob
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time

import terminal as term

ROWS = term.ROWS
COLUMNS = term.COLUMNS
TERM = "tmux-256color"


def fixed_environment(home):
    return {
        "TERM": TERM,
        "LANG": "C.UTF-8",
        "PATH": "/usr/local/bin:/usr/bin:/bin",
        "HOME": home,
    }


class ScreenTimeout(RuntimeError):
    pass


class PtySession:
    """One program on its own pseudo-terminal."""

    def __init__(self, argv, cwd, env, rows=ROWS, columns=COLUMNS):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.process = subprocess.Popen(
            argv, cwd=cwd, env=env, stdin=slave, stdout=slave, stderr=slave,
            start_new_session=True, close_fds=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.screen = term.Terminal(rows, columns)
        self.total = 0
        self.log = b""
        self.closed = False

    @property
    def pid(self):
        return self.process.pid

    def read_some(self, timeout):
        """Reads what is there within `timeout` seconds: the bytes, None when
        nothing came, b"" when the program has closed the terminal."""
        if self.closed:
            return b""
        ready, _, _ = select.select([self.master], [], [], max(0.0, timeout))
        if not ready:
            return None
        try:
            data = os.read(self.master, 65536)
        except OSError:  # the slave side has closed: the program ended
            data = b""
        if not data:
            self.closed = True
            return b""
        self.total += len(data)
        self.log += data
        self.screen.feed(data)
        return data

    def shows(self, until):
        if until is None:
            return True
        if callable(until):
            return until(self.screen)
        return until in self.screen.full_text()

    def settle(self, until=None, quiet_ms=150, timeout_s=20.0, what=None):
        """Reads until the screen shows `until` (a text, or a test of the
        Terminal; None: any byte at all) and then nothing has come for
        `quiet_ms`. Returns the bytes read. Raises ScreenTimeout when the
        screen does not show it within `timeout_s`."""
        start = self.total
        deadline = time.monotonic() + timeout_s
        last_byte = None
        while True:
            now = time.monotonic()
            shown = self.shows(until) and (until is not None or last_byte is not None)
            if shown and last_byte is not None and now - last_byte >= quiet_ms / 1000.0:
                return self.total - start
            if shown and last_byte is None:
                # Already showing before anything came: give it the quiet time.
                last_byte = now
            if now >= deadline:
                raise ScreenTimeout("%s did not show within %.0f s; the screen:\n%s"
                                    % (what or repr(until), timeout_s, self.screen.text()))
            wait = deadline - now
            if shown:
                wait = min(wait, quiet_ms / 1000.0 - (now - last_byte))
            data = self.read_some(wait)
            if data:
                last_byte = time.monotonic()
            elif data == b"":
                if self.shows(until):
                    return self.total - start
                raise ScreenTimeout("%s: the program ended first; the screen:\n%s"
                                    % (what or repr(until), self.screen.text()))

    def send(self, keys):
        if isinstance(keys, str):
            keys = keys.encode("utf-8")
        os.write(self.master, keys)

    def step(self, keys, until=None, quiet_ms=150, timeout_s=20.0, what=None):
        """Sends keys and reads until the screen shows `until`. Returns
        (bytes, the bytes themselves, the screen before, the screen after)."""
        before = self.screen.copy()
        start = len(self.log)
        self.send(keys)
        count = self.settle(until, quiet_ms, timeout_s, what)
        return count, self.log[start:], before, self.screen.copy()

    def watch(self, seconds):
        """Reads whatever comes for `seconds`, sending nothing."""
        deadline = time.monotonic() + seconds
        start = self.total
        while not self.closed:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            self.read_some(left)
        return self.total - start

    def wait(self, limit_s=30.0):
        end = time.monotonic() + limit_s
        while self.process.poll() is None and time.monotonic() < end:
            self.read_some(0.05)
        if self.process.poll() is None:
            self.kill()
        return self.process.wait()

    def kill(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()

    def close(self):
        self.kill()
        try:
            os.close(self.master)
        except OSError:
            pass


# ---------------------------------------------------------------- /proc

def cpu_ticks(pid):
    """utime plus stime of a process (all its threads), in clock ticks."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def wake_ups(pid):
    """Voluntary context switches of all the process's threads: each is a
    time the process went to sleep, so between two readings, the times it
    woke."""
    total = 0
    for status in glob.glob("/proc/%d/task/*/status" % pid):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def memory_kib(pid):
    """Pss, Rss and the private pages of a process, in KiB."""
    figures = {}
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                figures[parts[0][:-1]] = int(parts[1])
    return {"pss": figures.get("Pss"), "rss": figures.get("Rss"),
            "private": figures.get("Private_Clean", 0) + figures.get("Private_Dirty", 0)}


def pss_by_mapping(pid):
    """Pss of a process by what is mapped (file name, [heap], [stack]...), in KiB."""
    out = {}
    name = None
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            parts = line.split()
            if parts and not parts[0].endswith(":"):
                name = os.path.basename(parts[5]) if len(parts) > 5 else "[anonymous]"
            elif parts and parts[0] == "Pss:":
                out[name] = out.get(name, 0) + int(parts[1])
    return {k: v for k, v in out.items() if v}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quiet-ms", type=int, default=150)
    parser.add_argument("--cwd", default=os.getcwd())
    parser.add_argument("steps")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    program = args.program[1:] if args.program[:1] == ["--"] else args.program
    if not program:
        parser.error("no program to run")
    session = PtySession(program, args.cwd, fixed_environment(args.cwd))
    try:
        for step in args.steps.split(","):
            kind, _, value = step.partition(":")
            if kind == "wait":
                count = session.settle(quiet_ms=args.quiet_ms)
            elif kind == "key":
                count = session.step(value.encode("latin-1").decode("unicode_escape"), quiet_ms=args.quiet_ms)[0]
            elif kind == "sleep":
                time.sleep(float(value))
                continue
            else:
                parser.error("unknown step " + step)
            print("%-20s %6d bytes" % (step, count))
        status = session.wait()
        print("exit status %d, %d bytes in all" % (status, session.total))
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
