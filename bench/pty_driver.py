#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of 80x25 and counts what it sends.

The program gets a fixed environment (TERM=tmux-256color, a C.UTF-8 locale,
a bare PATH and its own HOME), so that two runs, or two programs, are told
the same things about the terminal. Keys are sent when the driver decides:
a step waits until the screen is quiet (no byte for a while after the last
one), and the bytes read from the master side between two such moments are
what that step cost.

A small terminal model follows the bytes (cursor, characters, line ends,
the erase and move sequences ncurses sends for this terminal type), so a
step can also say on which rows its bytes went and which cells it changed.

As a command:  pty_driver.py [--quiet-ms N] [--cwd DIR] STEPS -- PROGRAM ARGS
where STEPS is a comma list of `wait`, `key:TEXT` (Python escapes allowed,
e.g. key:end\\r) and `sleep:SECONDS`; it prints one line per step with the
bytes it cost.
"""

import argparse
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time

ROWS = 25
COLUMNS = 80
TERM = "tmux-256color"


def fixed_environment(home):
    return {
        "TERM": TERM,
        "LANG": "C.UTF-8",
        "PATH": "/usr/local/bin:/usr/bin:/bin",
        "HOME": home,
    }


class TerminalModel:
    """Enough of a tmux-256color terminal to know where bytes land."""

    def __init__(self, rows=ROWS, columns=COLUMNS):
        self.rows = rows
        self.columns = columns
        self.cells = [[" "] * columns for _ in range(rows)]
        self.row = 0
        self.col = 0
        self.pending_wrap = False
        self.top = 0
        self.bottom = rows - 1
        self.saved = (0, 0)
        self.bytes_on_row = [0] * rows
        self._pending = b""

    # Screen contents, for checks and for telling which cells a step changed.
    def snapshot(self):
        return [row[:] for row in self.cells]

    def text(self):
        return "\n".join("".join(row).rstrip() for row in self.cells)

    def _line_feed(self):
        if self.row == self.bottom:
            del self.cells[self.top]
            self.cells.insert(self.bottom, [" "] * self.columns)
        elif self.row < self.rows - 1:
            self.row += 1

    def _put(self, ch):
        if self.pending_wrap:
            self.col = 0
            self._line_feed()
            self.pending_wrap = False
        self.cells[self.row][self.col] = ch
        if self.col == self.columns - 1:
            self.pending_wrap = True
        else:
            self.col += 1

    def _move(self, row, col):
        self.row = max(0, min(self.rows - 1, row))
        self.col = max(0, min(self.columns - 1, col))
        self.pending_wrap = False

    def _erase(self, row, first, last):
        for c in range(first, last):
            self.cells[row][c] = " "

    def _csi(self, params, final):
        private = params.startswith(("?", ">", "="))
        numbers = [int(p) if p.isdigit() else 0 for p in params.lstrip("?>=").split(";")] if params else []
        n = numbers[0] if numbers and numbers[0] > 0 else 1
        if private:
            return
        if final in "Hf":
            row = numbers[0] if len(numbers) > 0 and numbers[0] else 1
            col = numbers[1] if len(numbers) > 1 and numbers[1] else 1
            self._move(row - 1, col - 1)
        elif final == "A":
            self._move(self.row - n, self.col)
        elif final == "B":
            self._move(self.row + n, self.col)
        elif final == "C":
            self._move(self.row, self.col + n)
        elif final == "D":
            self._move(self.row, self.col - n)
        elif final == "G":
            self._move(self.row, n - 1)
        elif final == "d":
            self._move(n - 1, self.col)
        elif final == "J":
            mode = numbers[0] if numbers else 0
            if mode == 0:
                self._erase(self.row, self.col, self.columns)
                for r in range(self.row + 1, self.rows):
                    self._erase(r, 0, self.columns)
            elif mode == 1:
                for r in range(0, self.row):
                    self._erase(r, 0, self.columns)
                self._erase(self.row, 0, self.col + 1)
            else:
                for r in range(self.rows):
                    self._erase(r, 0, self.columns)
        elif final == "K":
            mode = numbers[0] if numbers else 0
            first, last = {0: (self.col, self.columns), 1: (0, self.col + 1)}.get(mode, (0, self.columns))
            self._erase(self.row, first, last)
        elif final == "X":
            self._erase(self.row, self.col, min(self.columns, self.col + n))
        elif final == "@":
            line = self.cells[self.row]
            self.cells[self.row] = (line[: self.col] + [" "] * n + line[self.col:])[: self.columns]
        elif final == "P":
            line = self.cells[self.row]
            self.cells[self.row] = line[: self.col] + line[self.col + n:] + [" "] * n
        elif final in "LM":
            for _ in range(n):
                if final == "L":
                    del self.cells[self.bottom]
                    self.cells.insert(self.row, [" "] * self.columns)
                else:
                    del self.cells[self.row]
                    self.cells.insert(self.bottom, [" "] * self.columns)
        elif final in "ST":
            for _ in range(n):
                if final == "S":
                    del self.cells[self.top]
                    self.cells.insert(self.bottom, [" "] * self.columns)
                else:
                    del self.cells[self.bottom]
                    self.cells.insert(self.top, [" "] * self.columns)
        elif final == "r":
            self.top = (numbers[0] if numbers and numbers[0] else 1) - 1
            self.bottom = (numbers[1] if len(numbers) > 1 and numbers[1] else self.rows) - 1
            self._move(0, 0)
        # "m" (colours), "h" and "l" (modes) and the rest move nothing.

    def _sequence_length(self, data, i):
        """Length of the control sequence or character at data[i], or 0 when
        it is not complete yet."""
        b = data[i]
        if b != 0x1B:
            if b < 0x80:
                return 1
            need = 2 if b >= 0xC0 else 1
            need = 3 if b >= 0xE0 else need
            need = 4 if b >= 0xF0 else need
            return need if i + need <= len(data) else 0
        if i + 1 >= len(data):
            return 0
        kind = data[i + 1]
        if kind == ord("["):
            j = i + 2
            while j < len(data) and not 0x40 <= data[j] <= 0x7E:
                j += 1
            return j - i + 1 if j < len(data) else 0
        if kind == ord("]"):
            j = i + 2
            while j < len(data):
                if data[j] == 0x07:
                    return j - i + 1
                if data[j] == 0x1B and j + 1 < len(data) and data[j + 1] == ord("\\"):
                    return j - i + 2
                j += 1
            return 0
        if kind in b"()*+#":
            return 3 if i + 2 < len(data) else 0
        return 2

    def feed(self, data):
        data = self._pending + data
        i = 0
        while i < len(data):
            length = self._sequence_length(data, i)
            if length == 0:
                break
            piece = data[i:i + length]
            self._apply(piece)
            self.bytes_on_row[self.row] += length
            i += length
        self._pending = data[i:]

    def _apply(self, piece):
        b = piece[0]
        if b == 0x1B:
            kind = chr(piece[1])
            if kind == "[":
                self._csi(piece[2:-1].decode("latin-1"), chr(piece[-1]))
            elif kind == "7":
                self.saved = (self.row, self.col)
            elif kind == "8":
                self._move(*self.saved)
            elif kind == "M":
                if self.row == self.top:
                    del self.cells[self.bottom]
                    self.cells.insert(self.top, [" "] * self.columns)
                else:
                    self._move(self.row - 1, self.col)
            elif kind == "D":
                self._line_feed()
            elif kind == "E":
                self.col = 0
                self._line_feed()
            elif kind == "c":
                self.__init__(self.rows, self.columns)
            return
        if b == 0x0D:
            self._move(self.row, 0)
        elif b == 0x0A:
            self.pending_wrap = False
            self._line_feed()
        elif b == 0x08:
            self._move(self.row, self.col - 1)
        elif b == 0x09:
            self._move(self.row, min(self.columns - 1, (self.col // 8 + 1) * 8))
        elif b < 0x20 or b == 0x7F:
            pass  # bell, shift in and out
        else:
            self._put(piece.decode("utf-8", "replace"))


def changed_cells(before, after):
    return [(r, c) for r in range(len(after)) for c in range(len(after[r])) if before[r][c] != after[r][c]]


def cup_length(row, col):
    """Bytes of this terminal's absolute cursor address (rows, columns from 0)."""
    return len("\x1b[%d;%dH" % (row + 1, col + 1))


def least_bytes(cells):
    """The bare minimum to put these changed cells right in one colour: an
    absolute move to the first changed cell of each stretch, then its
    characters; between two changes on a row, the cheapest of printing the
    unchanged cells again, a forward move, or a fresh absolute move."""
    total = 0
    by_row = {}
    for r, c in cells:
        by_row.setdefault(r, []).append(c)
    for r, columns in sorted(by_row.items()):
        columns.sort()
        total += cup_length(r, columns[0]) + 1
        for previous, col in zip(columns, columns[1:]):
            gap = col - previous - 1
            if gap == 0:
                total += 1
                continue
            forward = len("\x1b[C") if gap == 1 else len("\x1b[%dC" % gap)
            total += min(gap, forward, cup_length(r, col)) + 1
    return total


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
        self.model = TerminalModel(rows, columns)
        self.total = 0
        self.log = b""
        self.closed = False

    @property
    def pid(self):
        return self.process.pid

    def _read_some(self, timeout):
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
        self.model.feed(data)
        return data

    def settle(self, quiet_ms=150, first_byte_s=10.0, until_text=None, text_wait_s=5.0):
        """Reads until the screen has been quiet for `quiet_ms` after at least
        one byte and, when given, `until_text` has shown (waiting for it at
        most `text_wait_s` after the last byte). Returns the bytes read; the
        caller checks the screen."""
        start = self.total
        begun = time.monotonic()
        last_byte = None
        while True:
            now = time.monotonic()
            if last_byte is None:
                timeout = first_byte_s - (now - begun)
                if timeout <= 0:
                    return 0
            elif until_text is None or until_text in self.model.text():
                timeout = quiet_ms / 1000.0 - (now - last_byte)
            else:
                timeout = text_wait_s - (now - last_byte)
            data = self._read_some(timeout)
            if data is None:
                return self.total - start
            if data == b"":
                return self.total - start
            last_byte = time.monotonic()

    def send(self, keys):
        if isinstance(keys, str):
            keys = keys.encode("latin-1")
        os.write(self.master, keys)

    def step(self, keys, quiet_ms=150, until_text=None, first_byte_s=10.0):
        """Sends keys and returns (bytes, rows touched, cells changed)."""
        before = self.model.snapshot()
        rows_before = self.model.bytes_on_row[:]
        self.send(keys)
        count = self.settle(quiet_ms, first_byte_s=first_byte_s, until_text=until_text)
        on_rows = [a - b for a, b in zip(self.model.bytes_on_row, rows_before)]
        return count, on_rows, changed_cells(before, self.model.snapshot())

    def drain(self, limit_s=30.0):
        """Reads whatever the program still sends until it closes the terminal."""
        end = time.monotonic() + limit_s
        while not self.closed and time.monotonic() < end:
            self._read_some(0.2)

    def wait(self, limit_s=30.0):
        end = time.monotonic() + limit_s
        while self.process.poll() is None and time.monotonic() < end:
            self._read_some(0.05)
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


def cpu_ticks(pid):
    """utime plus stime of a process, in clock ticks, from /proc."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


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
                count = session.settle(args.quiet_ms)
            elif kind == "key":
                count, _, _ = session.step(value.encode("latin-1").decode("unicode_escape"), args.quiet_ms)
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
