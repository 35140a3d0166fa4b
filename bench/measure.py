#!/usr/bin/env python3
"""Measures VELMORA beside its references in one run and prints one table:
each figure, what it is compared with, the ratio and the target. Exits 1
when a figure misses its target or could not be measured.

Every program runs on a pseudo-terminal of 80x25 with TERM=tmux-256color
and the fixed environment of pty_driver, in a fresh copy of a data folder:
six BBSs for January 1994 with ten days logged on each, or five of them
where a new BBS is set up. The references are measured in the same run:

- the limit of every screen: the fewest bytes that take the terminal from
  the screen before to that screen (fewest_bytes.py), each checked by
  painting it in the benchmark's terminal emulator and in tmux;
- dialog and whiptail: a full screen, the first echoed key, a small change;
- the reference ncurses program (reference.c), built as VELMORA is built:
  start-up instructions (callgrind) and memory at a key wait (PSS);
- a program that polls 100 times a second: what an idle wait that wakes
  looks like to the method;
- one durable replace of one file (save_floor.c): the floor of a save;
- snprintf and strtof for the number forms (the micro benchmark).

Called by scripts/bench with the paths of the built programs.
"""

import argparse
import concurrent.futures
import json
import multiprocessing
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fewest_bytes as fb  # noqa: E402
import pty_driver as pd  # noqa: E402
import terminal as term  # noqa: E402

# ---------------------------------------------------------------- what the screens show

TITLE_TEXT = "(VERSION 1)"
MENU_TEXT = "Select option (1-7)"
BOARD_LIST_TEXT = "Select desired Board."
NOTICE_TEXT = "Now Loading Data"
DAY_PROMPT_TEXT = "Enter day of the month? "
TIME_PROMPT_TEXT = "Enter log-on time (mm,ss)? "
WELCOME_TEXT = "Welcome to VELMORA."
MONTH_PROMPT_TEXT = "August,1993= AU,1993? "
NAME_PROMPT_TEXT = "Enter name of BBS. (up to 8 letters)? "
CHOICE_TEXT = "ontinue? (R,N, or C)"
PRINT_QUESTION_TEXT = "'s record(s)? (Y/N)"
PRINT_PROMPT_TEXT = "then press any key."
ANY_MORE_TEXT = "Any more? (Y/N)"
ANY_KEY_TEXT = "To continue, press any key."
REFERENCE_TEXT = "ABCDEFGHIJ"
POLLER_TEXT = "polling 100 times a second"
FLOOR_TEXT = "ready"

BOARDS = ["ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT"]
DAYS = 31  # January
LOGGED_DAYS = 10
DAILY_BUDGET = (41, 56)
MONTHLY_BUDGET_MINUTES = 1300
LOGGED_DAY = "11"  # not yet logged in the fixture
LOGGED_TIME = "25,40"

IDLE_SECONDS = 10.0
# The title pause lasts 4 seconds from the moment the title is drawn; the
# window ends before it does.
TITLE_IDLE_SECONDS = 3.0
RUNS_FOR_MEMORY = 3
BITS_PER_BYTE = 10  # a start bit, 8 data bits, a stop bit
LINE_SPEED = 9600  # bit/s: a serial line, a slow remote session

SCREEN_LIMIT = 1.15
ENTRY_LIMIT = 1.10
START_UP_LIMIT = 1.25
MEMORY_LIMIT = 1.25


def title_drawn(t):
    rows = t.text().split("\n")
    return TITLE_TEXT in t.text() and len(rows) > 15 and rows[15] == "-" * 80


def notice_only(t):
    rows = t.text().split("\n")
    return rows[7] == " " * 31 + NOTICE_TEXT and all(not r for k, r in enumerate(rows) if k != 7)


# ---------------------------------------------------------------- fixture

def plain_number(value):
    """The plain number form of a whole number, without its trailing blank."""
    return ("-" if value < 0 else " ") + str(abs(value))


def file_line(values):
    """Numbers written with the zone ending between them and a line end."""
    line = ""
    for k, value in enumerate(values):
        line += plain_number(value) + " "
        if k < len(values) - 1:
            line += " " * (14 - len(line) % 14)
    return line + "\r\n"


def add_min_sec(a, b):
    seconds = a[1] + b[1]
    minutes = a[0] + b[0]
    if seconds >= 60:
        seconds -= 60
        minutes += 1
    return (minutes, seconds)


def record_file(board_number):
    logs = {}
    totals = {}
    total = (0, 0)
    for day in range(1, LOGGED_DAYS + 1):
        logs[day] = ((day * 3 + board_number) % 50, (day * 7) % 60)
        total = add_min_sec(total, logs[day])
        totals[day] = total
    text = file_line([total[0], total[1], DAILY_BUDGET[0], DAILY_BUDGET[1], MONTHLY_BUDGET_MINUTES])
    for day in range(1, DAYS + 1):
        minutes, seconds = logs.get(day, (0, 0))
        text += file_line([minutes]) + file_line([seconds])
    for day in range(1, DAYS + 1):
        text += file_line(list(totals.get(day, (0, 0))))
    return text


def make_fixture(folder, count):
    os.makedirs(folder, exist_ok=True)
    names = BOARDS[:count] + ["0"] * (len(BOARDS) - count)
    roster = "".join(name + "\r\n" for name in names)
    roster += plain_number(count) + " \r\n" + "January\r\n" + "1994\r\n"
    with open(os.path.join(folder, "DATA"), "w", newline="") as f:
        f.write(roster)
    for k, name in enumerate(BOARDS[:count], start=1):
        with open(os.path.join(folder, name), "w", newline="") as f:
            f.write(record_file(k))


class Workspace:
    """A scratch folder; each run gets its own copy of a fixture."""

    def __init__(self, keep=False):
        self.root = tempfile.mkdtemp(prefix="velmora-bench-")
        self.keep = keep
        self.fixtures = {}
        for count in (6, 5):
            folder = os.path.join(self.root, "fixture%d" % count)
            make_fixture(folder, count)
            self.fixtures[count] = folder
        self.count = 0
        self.lock = threading.Lock()

    def fresh_folder(self, boards=6):
        with self.lock:
            self.count += 1
            folder = os.path.join(self.root, "run%d" % self.count)
        shutil.copytree(self.fixtures[boards], folder)
        return folder

    def path(self, name):
        with self.lock:
            self.count += 1
            return os.path.join(self.root, "%s.%d" % (name, self.count))

    def close(self):
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)


def session(argv, folder):
    return pd.PtySession(argv, folder, pd.fixed_environment(folder))


# ---------------------------------------------------------------- screens

class Change:
    """One screen change a program made: its bytes, the screen before
    (None: not known, the program's first screen) and after, the log up to
    the screen before (to replay it elsewhere), and which of it is measured:
    `rows` (None: all) and where the cursor must end ("target": where the
    program left it; None: anywhere)."""

    def __init__(self, name, data, before, after, prefix, rows=None, final_cursor="target", count=None):
        self.name = name
        self.data = data
        self.count = len(data) if count is None else count
        self.before = before
        self.after = after
        self.prefix = prefix
        self.rows = rows
        self.final_cursor = final_cursor
        self.least = None


def split_frames(before, data, is_first_frame, cursor):
    """Where a step's bytes hold two frames: the first prefix after which
    the screen is the first frame with the cursor at `cursor`, else the last
    prefix after which it shows the first frame. Returns (length, screen)."""
    t = before.copy()
    at = 0
    last = None
    for piece in term.pieces(data):
        t.apply(piece)
        at += len(piece)
        if is_first_frame(t):
            last = (at, t.copy())
            if t.cursor == cursor:
                return last
    if last is None:
        raise RuntimeError("the step never showed its first frame")
    return last


def bytes_on_rows(before, data, rows):
    """The bytes of `data` after which the cursor stands on one of `rows`."""
    t = before.copy()
    total = 0
    for piece in term.pieces(data):
        t.apply(piece)
        if t.row in rows:
            total += len(piece)
    return total


ANATOMY = ["text", "blanks", "rewrites", "colours", "moves", "erases", "modes"]


def anatomy(before, data, rows=None):
    """What a step's bytes did, by kind: characters that changed their cell
    (text; blanks, which do an erase's work), characters that left their
    cell showing what it showed (rewrites), colour changes, cursor moves,
    erases, and the rest (modes, character sets, scroll region). With
    `rows`, only the bytes after which the cursor stands on one of them."""
    t = (before or term.Terminal()).copy()
    out = dict.fromkeys(ANATOMY, 0)
    for piece in term.pieces(data):
        b = piece[0]
        if b >= 0x20 and b != 0x7F and b != 0x1B:
            if t.pending_wrap:
                row, col = (t.row + 1, 0) if t.row < t.rows - 1 else (t.row, 0)
            else:
                row, col = t.row, t.col
            was = fb.pc_key(t.cells[row][col])
            t.apply(piece)
            now = fb.pc_key(t.cells[row][col])
            if now == was:
                kind = "rewrites"
            else:
                kind = "blanks" if now[0] == " " else "text"
        else:
            t.apply(piece)
            if b in (0x0E, 0x0F) or (b == 0x1B and piece.endswith(b"m") and piece[1:2] == b"["):
                kind = "colours"
            elif b in (0x08, 0x09, 0x0A, 0x0D) or (b == 0x1B and piece[1:2] == b"[" and chr(piece[-1]) in "HfABCDEFGd`ae"):
                kind = "moves"
            elif b == 0x1B and piece[1:2] == b"M":
                kind = "moves"
            elif b == 0x1B and piece[1:2] == b"[" and chr(piece[-1]) in "JKX":
                kind = "erases"
            else:
                kind = "modes"
        if rows is None or t.row in rows:
            out[kind] += len(piece)
    return out


def anatomy_text(parts):
    return ", ".join("%s %s" % (k, number(v)) for k, v in parts.items() if v)


class VelmoraRun:
    """One run of VELMORA from its title screen to option 7, keeping the
    change of each named step."""

    def __init__(self, velmora, folder, changes):
        self.session = session([velmora], folder)
        self.changes = changes

    def __enter__(self):
        self.session.settle(title_drawn, what="the title screen")
        return self

    def __exit__(self, *exc):
        self.session.close()

    def step(self, name, keys, until):
        prefix = self.session.log
        _, data, before, after = self.session.step(keys, until, what=name or repr(until))
        change = Change(name, data, before, after, prefix)
        if name:
            self.changes.append(change)
        return change

    def end(self):
        self.session.send("7")
        status = self.session.wait()
        if status != 0:
            raise RuntimeError("VELMORA ended with status %d" % status)


def velmora_logging_run(velmora, work, changes):
    """Title, menu, board list, chart, an echoed key and a logging entry,
    then the end of logging: the changes go into `changes` as they come."""
    with VelmoraRun(velmora, work.fresh_folder(6), changes) as run:
        s = run.session
        changes.append(Change("title", s.log, None, s.screen.copy(), b""))
        run.step("menu", "0", MENU_TEXT)  # "0" ends the title pause; the menu ignores it
        run.step("board list", "3", BOARD_LIST_TEXT)
        both = run.step(None, "1", DAY_PROMPT_TEXT)
        length, notice = split_frames(both.before, both.data, notice_only, (8, 0))
        changes.append(Change("loading notice", both.data[:length], both.before, notice, both.prefix))
        changes.append(Change("chart", both.data[length:], notice, both.after, both.prefix + both.data[:length]))
        run.step("echoed key", LOGGED_DAY[0], DAY_PROMPT_TEXT + LOGGED_DAY[0])
        run.step(None, LOGGED_DAY[1:], DAY_PROMPT_TEXT + LOGGED_DAY)
        run.step(None, "\r", TIME_PROMPT_TEXT)
        run.step(None, LOGGED_TIME, TIME_PROMPT_TEXT + LOGGED_TIME)
        logged = "25: 40"
        entry = run.step(None, "\r", lambda t: DAY_PROMPT_TEXT in t.full_text() and logged in t.full_text())
        cell_rows = set(range(22))  # rows 1 to 22: the chart; 23 and 24 hold the prompts
        changes.append(Change("logging entry, its two cells", entry.data, entry.before, entry.after, entry.prefix,
                              rows=cell_rows, final_cursor=None,
                              count=bytes_on_rows(entry.before, entry.data, cell_rows)))
        changes.append(Change("logging entry, with the prompts", entry.data, entry.before, entry.after,
                              entry.prefix))
        run.step(None, "end", DAY_PROMPT_TEXT + "end")
        run.step(None, "\r", MENU_TEXT)
        run.end()


def velmora_set_up_run(velmora, work, changes):
    """Instructions, month entry and the set-up dialog, cancelled."""
    with VelmoraRun(velmora, work.fresh_folder(5), changes) as run:
        run.step(None, "0", MENU_TEXT)
        run.step("instructions", "1", lambda t: WELCOME_TEXT in t.text() and "press any key." in t.text())
        run.step("month entry", " ", MONTH_PROMPT_TEXT)
        run.step(None, "J,1994", MONTH_PROMPT_TEXT + "J,1994")
        run.step("set-up dialog", "\r", NAME_PROMPT_TEXT)
        run.step(None, "GOLF\r", "Enter your desired maximum payment.? ")
        run.step(None, "10\r", "Enter the Monthly BBS fee.? ")
        run.step(None, "0\r", "Enter the hourly rate.? ")
        run.step(None, "3\r", "Enter number of free hours/month.? ")
        run.step(None, "0", "Enter number of free hours/month.? 0")
        run.step("set-up dialog: budget and choice", "\r", CHOICE_TEXT)
        run.step(None, "N", MENU_TEXT)
        run.end()


def least_of(args):
    caps, change_name, before, after, rows, final_cursor = args
    started = time.monotonic()
    result = fb.least_bytes(caps, before, after, rows, final_cursor)
    result["seconds"] = time.monotonic() - started
    return change_name, result


# ---------------------------------------------------------------- tmux, a second opinion

class Tmux:
    """A tmux server of the benchmark's own: feeds bytes to a pane of 80x25
    as a terminal gets them and reads back its cells and cursor."""

    def __init__(self, work):
        self.socket = "velmora-bench-%d" % os.getpid()
        self.work = work
        self.count = 0

    def _tmux(self, *args, timeout=20, check=True):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(args), capture_output=True,
                              timeout=timeout, check=check)

    def screen(self, data):
        """The screen (pc keys) and cursor tmux shows after `data`."""
        self.count += 1
        path = self.work.path("tmux-feed")
        with open(path, "wb") as f:
            f.write(data)
        name = "feed%d" % self.count
        signal_name = "fed-%s-%d" % (self.socket, self.count)
        command = "stty raw -echo -opost; cat %s; tmux -L %s wait-for -S %s; sleep 60" % (path, self.socket,
                                                                                          signal_name)
        self._tmux("new-session", "-d", "-x", str(term.COLUMNS), "-y", str(term.ROWS), "-s", name, command)
        try:
            self._tmux("wait-for", signal_name, timeout=20)
            shown = self._tmux("capture-pane", "-p", "-e", "-N", "-t", name).stdout
            cursor = self._tmux("display-message", "-p", "-t", name, "#{cursor_y},#{cursor_x}").stdout
        finally:
            self._tmux("kill-session", "-t", name, check=False)
        # capture-pane -e carries the pen on from one row to the next.
        t = term.Terminal()
        for k, line in enumerate(shown.split(b"\n")[:term.ROWS]):
            t.feed(b"\x1b[%d;1H" % (k + 1) + line)
        row, col = (int(x) for x in cursor.decode().split(","))
        return [[fb.pc_key(cell) for cell in line] for line in t.cells], (row, min(col, term.COLUMNS - 1))

    def close(self):
        self._tmux("kill-server", check=False)


def tmux_check(tmux, change):
    """Whether tmux shows the program's screen as the emulator rebuilt it,
    and the painting as the same screen. Returns a reason, or ""."""
    target = fb.Screen.of(change.after)
    if change.before is None:
        start = b"\x1b[1;4;7;31;42m" + b"#" * (term.ROWS * term.COLUMNS - 1) + b"\x1b[7;9H"
        theirs, _ = tmux.screen(change.data)
        mine, cursor = tmux.screen(start + change.least["painting"])
    else:
        theirs, _ = tmux.screen(change.prefix + change.data)
        mine, cursor = tmux.screen(change.prefix + change.least["painting"])
        if change.rows is not None:
            before = fb.Screen.of(change.before)
            target.keys = [target.keys[r] if r in change.rows else before.keys[r] for r in range(term.ROWS)]
    if change.rows is None and theirs != target.keys:
        return "tmux shows the program's screen otherwise than the emulator"
    if mine != target.keys:
        return "tmux shows the painting otherwise than the program's screen"
    if change.final_cursor == "target" and cursor != (change.after.row, change.after.col):
        return "tmux leaves the painting's cursor at %r, not %r" % (cursor, (change.after.row, change.after.col))
    return ""


# ---------------------------------------------------------------- dialog and whiptail

MENU_ITEMS = ["Set-up BBS/Instructions", "Delete single BBS", "Select BBS", "Delete all BBS names",
              "Reset-up single BBS", "Start new month (Do at start of each new month)", "End Session"]


def other_program(program, work):
    """A full screen (a menu of VELMORA's seven options), the first echoed
    key (an input box) and a small change (marking one of six boards)."""
    folder = work.fresh_folder(6)
    found = {}
    menu = [program, "--title", "Main Menu", "--menu", MENU_TEXT, "16", "64", "7"]
    for k, item in enumerate(MENU_ITEMS, start=1):
        menu += [str(k), item]
    s = session(menu, folder)
    try:
        found["full screen"] = s.settle("End Session", quiet_ms=300, what=program + " menu")
    finally:
        s.close()
    s = session([program, "--inputbox", "Enter day of the month", "8", "40"], folder)
    try:
        s.settle("Enter day of the month", quiet_ms=300, what=program + " input box")
        shown = s.screen.text()
        found["echoed key"] = s.step("1", lambda t: t.text() != shown, quiet_ms=300, what=program + " echo")[0]
    finally:
        s.close()
    checklist = [program, "--checklist", "Boards to print", "14", "40", "6"]
    for k, name in enumerate(BOARDS, start=1):
        checklist += [str(k), name, "off"]
    s = session(checklist, folder)
    try:
        s.settle("FOXTROT", quiet_ms=300, what=program + " check list")
        found["small change"] = s.step(" ", "[*]", quiet_ms=300, what=program + " mark")[0]
    finally:
        s.close()
    return found


# ---------------------------------------------------------------- idle

# Each wait: the fixture, the keys that lead to it from the title screen
# (each with what it shows), what the wait shows, and how long it is watched.
def _path(*steps):
    return [("0", MENU_TEXT)] + list(steps)


IDLE_WAITS = [
    ("title pause", 6, [], TITLE_TEXT, TITLE_IDLE_SECONDS),
    ("menu key wait", 6, _path(), MENU_TEXT, IDLE_SECONDS),
    ("board list", 6, _path(("3", BOARD_LIST_TEXT)), BOARD_LIST_TEXT, IDLE_SECONDS),
    ("day prompt (line input)", 6, _path(("3", BOARD_LIST_TEXT), ("1", DAY_PROMPT_TEXT)), DAY_PROMPT_TEXT,
     IDLE_SECONDS),
    ("log-on time prompt (line input)", 6,
     _path(("3", BOARD_LIST_TEXT), ("1", DAY_PROMPT_TEXT), ("11\r", TIME_PROMPT_TEXT)), TIME_PROMPT_TEXT,
     IDLE_SECONDS),
    ("print question (Y/N)", 6, _path(("6", PRINT_QUESTION_TEXT)), PRINT_QUESTION_TEXT, IDLE_SECONDS),
    ("print prompt (any key)", 6, _path(("6", PRINT_QUESTION_TEXT), ("Y", BOARD_LIST_TEXT),
                                        ("1", PRINT_PROMPT_TEXT)), PRINT_PROMPT_TEXT, IDLE_SECONDS),
    ("any more (Y/N)", 6, _path(("6", PRINT_QUESTION_TEXT), ("Y", BOARD_LIST_TEXT), ("1", PRINT_PROMPT_TEXT),
                                (" ", ANY_MORE_TEXT)), ANY_MORE_TEXT, IDLE_SECONDS),
    ("six-BBS refusal (any key)", 6, _path(("1", "Only six BBS listings are allowed.")),
     "Only six BBS listings are allowed.", IDLE_SECONDS),
    ("delete notice (any key)", 6, _path(("2", BOARD_LIST_TEXT), ("6", "is deleted.")), "is deleted.",
     IDLE_SECONDS),
    ("delete all (any key)", 6, _path(("4", "Data now being saved." + ANY_KEY_TEXT)), "Data now being saved.",
     IDLE_SECONDS),
    ("option 3 guard (any key)", 6, _path(("4", "Data now being saved." + ANY_KEY_TEXT), (" ", None),
                                          ("3", "You have not yet set up any BBS's.")),
     "You have not yet set up any BBS's.", IDLE_SECONDS),
    ("instructions (any key)", 5, _path(("1", WELCOME_TEXT)), WELCOME_TEXT, IDLE_SECONDS),
    ("month entry (line input)", 5, _path(("1", WELCOME_TEXT), (" ", MONTH_PROMPT_TEXT)), MONTH_PROMPT_TEXT,
     IDLE_SECONDS),
    ("month entry error (any key)", 5, _path(("1", WELCOME_TEXT), (" ", MONTH_PROMPT_TEXT),
                                             ("X,1994\r", "is not valid.")), "is not valid.", IDLE_SECONDS),
    ("set-up name prompt (line input)", 5, _path(("1", WELCOME_TEXT), (" ", MONTH_PROMPT_TEXT),
                                                 ("J,1994\r", NAME_PROMPT_TEXT)), NAME_PROMPT_TEXT, IDLE_SECONDS),
    ("set-up amount prompt (line input)", 5,
     _path(("1", WELCOME_TEXT), (" ", MONTH_PROMPT_TEXT), ("J,1994\r", NAME_PROMPT_TEXT),
           ("GOLF\r", "maximum payment.? ")), "maximum payment.? ", IDLE_SECONDS),
    ("set-up choice (R/N/C)", 5,
     _path(("1", WELCOME_TEXT), (" ", MONTH_PROMPT_TEXT), ("J,1994\r", NAME_PROMPT_TEXT),
           ("GOLF\r10\r0\r3\r0\r", CHOICE_TEXT)), CHOICE_TEXT, IDLE_SECONDS),
]


def idle_watch(argv, folder, first_text, keys, text, seconds):
    """Wake-ups and CPU ticks of a program over `seconds` at a wait, and the
    bytes it sent meanwhile."""
    s = session(argv, folder)
    try:
        s.settle(first_text, what="the first screen")
        for key, shows in keys:
            if shows is None:
                s.send(key)
                continue
            s.step(key, shows, what=shows)
        if text not in s.screen.full_text():
            raise RuntimeError("%r is not on the screen" % text)
        woke, ticks = pd.wake_ups(s.pid), pd.cpu_ticks(s.pid)
        sent = s.watch(seconds)
        woke, ticks = pd.wake_ups(s.pid) - woke, pd.cpu_ticks(s.pid) - ticks
        if text not in s.screen.full_text() or s.process.poll() is not None:
            raise RuntimeError("the wait ended by itself")
        return {"wake-ups": woke, "ticks": ticks, "bytes": sent, "seconds": seconds}
    finally:
        s.close()


def all_idle(velmora, poller, work):
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(IDLE_WAITS) + 1) as pool:
        for name, boards, keys, text, seconds in IDLE_WAITS:
            first = title_drawn if name == "title pause" else TITLE_TEXT
            jobs[name] = pool.submit(idle_watch, [velmora], work.fresh_folder(boards), first, keys, text, seconds)
        jobs["poller"] = pool.submit(idle_watch, [poller], work.fresh_folder(6), POLLER_TEXT, [], POLLER_TEXT,
                                     IDLE_SECONDS)
        results = {}
        for name, job in jobs.items():
            try:
                results[name] = job.result(timeout=120)
            except Exception as error:  # reported as not measured
                results[name] = error
    return results


# ---------------------------------------------------------------- the save

SYSCALL_LINE = re.compile(r"^(\w+)\((.*)$")
WAITS = ("ppoll", "poll", "select", "pselect6", "epoll_wait", "epoll_pwait")


def traced_calls(log, key):
    """The system calls after the last read of `key` from the terminal up
    to the next wait, less the screen's output and the signal handling the
    terminal library does around it: the work the key started."""
    with open(log) as f:
        lines = f.read().splitlines()
    marks = [i for i, line in enumerate(lines) if line.startswith("read(0") and key in line]
    if not marks:
        raise RuntimeError("no read of %s in %s" % (key, log))
    enter = marks[-1]
    calls = []
    for line in lines[enter + 1:]:
        m = SYSCALL_LINE.match(line)
        if not m:
            continue
        name, args = m.groups()
        if name in WAITS:
            break
        if "/dev/pts/" in args.split(",")[0] or name.startswith("rt_sig"):
            continue
        calls.append((name, args))
    return calls


def files_replaced(calls, folder):
    """The files a run of calls replaced or wrote, by their names."""
    written = []
    for name, args in calls:
        if name in ("rename", "renameat", "renameat2"):
            paths = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
            if paths:
                written.append(os.path.basename(paths[-1]))
        elif name in ("open", "openat", "creat") and ("O_WRONLY" in args or "O_RDWR" in args or name == "creat"):
            paths = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
            if paths and not any(os.path.basename(paths[0]) == w for w in written):
                written.append("(opened) " + os.path.basename(paths[0]))
    # A file opened and then renamed over another counts once, by the name it replaced.
    renamed = [w for w in written if not w.startswith("(opened) ")]
    return renamed or [w[len("(opened) "):] for w in written]


def folder_bytes(folder):
    out = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                out[name] = f.read()
    return out


def velmora_save(velmora, work):
    """The end-of-logging save after one entry, under strace."""
    folder = work.fresh_folder(6)
    log = work.path("strace-velmora")
    s = session(["strace", "-qq", "-y", "-o", log, velmora], folder)
    try:
        s.settle(TITLE_TEXT, quiet_ms=300, timeout_s=60, what="the title screen")
        for key, shows in [("0", MENU_TEXT), ("3", BOARD_LIST_TEXT), ("1", DAY_PROMPT_TEXT),
                           (LOGGED_DAY + "\r", TIME_PROMPT_TEXT), (LOGGED_TIME + "\r", "25: 40"),
                           ("end", DAY_PROMPT_TEXT + "end")]:
            s.step(key, shows, quiet_ms=300, timeout_s=60, what=shows)
        before = folder_bytes(folder)
        s.step("\r", MENU_TEXT, quiet_ms=300, timeout_s=60, what="the menu after the save")
        after = folder_bytes(folder)
        s.send("7")
        s.wait(60)
    finally:
        s.close()
    calls = traced_calls(log, '"\\r"')
    changed = [name for name in sorted(set(before) | set(after)) if before.get(name) != after.get(name)]
    return {"calls": calls, "written": files_replaced(calls, folder), "changed": changed}


def floor_save(floor, work):
    folder = work.fresh_folder(6)
    log = work.path("strace-floor")
    text = record_file(1).replace(" 0 \r\n", " 25 \r\n", 1)
    s = session(["strace", "-qq", "-y", "-o", log, floor, "ALPHA", text], folder)
    try:
        s.settle(FLOOR_TEXT, quiet_ms=300, timeout_s=60, what="the save floor program")
        s.step("\r", "replaced", quiet_ms=300, timeout_s=60, what="the replace")
        s.send("\r")
        s.wait(60)
    finally:
        s.close()
    calls = traced_calls(log, "")  # its one key, whatever the terminal made of it
    return {"calls": calls, "written": files_replaced(calls, folder)}


# ---------------------------------------------------------------- start-up and memory

def callgrind(program, work, text, key):
    """Instructions of a whole run from exec to exit: the first screen, a key."""
    folder = work.fresh_folder(6)
    out = work.path("callgrind.out")
    log = work.path("callgrind.log")
    argv = ["valgrind", "--tool=callgrind", "--log-file=" + log, "--callgrind-out-file=" + out, program]
    s = session(argv, folder)
    try:
        s.settle(text, quiet_ms=300, timeout_s=120, what=os.path.basename(program) + " under callgrind")
        s.send(key)
        status = s.wait(120)
    finally:
        s.close()
    if status != 0:
        raise RuntimeError("%s under callgrind ended with status %d" % (program, status))
    with open(out) as f:
        for line in f:
            if line.startswith("totals:") or line.startswith("summary:"):
                return int(line.split()[1])
    raise RuntimeError("no totals in " + out)


def pss_note(v, r):
    """RSS, the private part and the largest mappings of two PSS readings."""
    def largest(m):
        return ", ".join("%s %s" % (k, number(x)) for k, x in sorted(m.items(), key=lambda kv: -kv[1])[:6])
    return "RSS %s vs %s KiB; private %s vs %s KiB; PSS by mapping (KiB), VELMORA: %s; reference: %s" % (
        number(v["rss"]), number(r["rss"]), number(v["private"]), number(r["private"]),
        largest(v["mappings"]), largest(r["mappings"]))


def memory_at_key_waits(programs, work):
    """PSS (with RSS and the private part) of programs each at its first
    key wait, read at the same moment, so that the pages they share with
    each other and with whatever else runs count alike for both; the
    median of a few rounds, in KiB. `programs`: name -> (path, steps, key)."""
    rounds = {name: [] for name in programs}
    mappings = {}
    for _ in range(RUNS_FOR_MEMORY):
        sessions = {}
        try:
            for name, (program, steps, _) in programs.items():
                s = sessions[name] = session([program], work.fresh_folder(6))
                for keys, text in steps:
                    if keys:
                        s.step(keys, text, what=text)
                    else:
                        s.settle(text, what=text)
            readings = {name: pd.memory_kib(s.pid) for name, s in sessions.items()}
            if not mappings:
                mappings.update({name: pd.pss_by_mapping(s.pid) for name, s in sessions.items()})
            for name, s in sessions.items():
                rounds[name].append(readings[name])
                s.send(programs[name][2])
                s.wait()
        finally:
            for s in sessions.values():
                s.close()
    out = {name: {k: statistics.median(r[k] for r in runs) for k in runs[0]} for name, runs in rounds.items()}
    for name in out:
        out[name]["mappings"] = mappings.get(name, {})
    return out


def micro_benchmarks(micro, work):
    out = work.path("micro.json")
    subprocess.run([micro, "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                    "--benchmark_format=json", "--benchmark_out=" + out, "--benchmark_out_format=json"],
                   cwd=work.root, check=True, stdout=subprocess.DEVNULL, timeout=600)
    with open(out) as f:
        data = json.load(f)
    medians = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            name = b["run_name"].split("/")[0]
            scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
            key = "real_time" if "real_time" in b["run_name"] else "cpu_time"
            medians[name] = b[key] * scale
    return medians


# ---------------------------------------------------------------- the table

class Row:
    """One row of the table. `met` None: reported only."""

    def __init__(self, figure, value, reference="", ratio=None, target="reported", met=None, note=""):
        self.figure = figure
        self.value = value
        self.reference = reference
        self.ratio = ratio
        self.target = target
        self.met = met
        self.note = note


def number(value):
    if value is None:
        return "not measured"
    if isinstance(value, float) and not value.is_integer():
        return "%.1f" % value if value >= 10 else "%.2f" % value
    return "{:,}".format(int(value))


def on_the_line(count):
    seconds = count * BITS_PER_BYTE / LINE_SPEED
    return "%s B, %.2f s" % (number(count), seconds)


def print_table(sections, out=sys.stdout):
    header = ("figure", "VELMORA", "reference", "ratio", "target", "")
    lines = []
    for title, rows in sections:
        lines.append(("section", title))
        for r in rows:
            verdict = "" if r.met is None else "met" if r.met else "MISSED"
            ratio = "%.2f" % r.ratio if r.ratio is not None else "-"
            lines.append(("row", (r.figure, r.value, r.reference, ratio, r.target, verdict)))
    cells = [c for kind, c in lines if kind == "row"]
    widths = [max(len(c[i]) for c in cells + [header]) for i in range(len(header))]
    print("  ".join("%-*s" % (w, h) for w, h in zip(widths, header)).rstrip(), file=out)
    print("  ".join("-" * w for w in widths), file=out)
    for kind, c in lines:
        if kind == "section":
            print("[%s]" % c, file=out)
            continue
        text = [("%*s" if i in (1, 3) else "%-*s") % (w, x) for i, (w, x) in enumerate(zip(widths, c))]
        print("  ".join(text).rstrip(), file=out)
    notes = [(r.figure, r.note) for _, rows in sections for r in rows if r.note]
    if notes:
        print(file=out)
        for figure, note in notes:
            print("%s: %s" % (figure, note), file=out)


def first_line(error):
    text = str(error)
    return text.splitlines()[0] if text else type(error).__name__


def measured(fn, *args):
    try:
        return fn(*args), None
    except Exception as error:  # a figure that cannot be had is a miss, with its reason
        print("bench: %s: %s" % (fn.__name__, error), file=sys.stderr)
        return None, first_line(error)


def log(what):
    print("measuring " + what + " ...", file=sys.stderr, flush=True)


SCREENS = ["title", "menu", "instructions", "month entry", "set-up dialog", "set-up dialog: budget and choice",
           "board list", "chart"]


def screen_rows(changes, errors, tmux_reasons):
    by_name = {c.name: c for c in changes}
    rows = []
    names = SCREENS + ["loading notice", "logging entry, its two cells", "logging entry, with the prompts",
                       "echoed key"]
    for name in names:
        c = by_name.get(name)
        if name == "echoed key":
            limit, target_text = 1.0, "1 B"
        elif name == "logging entry, its two cells":
            limit, target_text = ENTRY_LIMIT, "<= %.2f" % ENTRY_LIMIT
        elif name in SCREENS:
            limit, target_text = SCREEN_LIMIT, "<= %.2f" % SCREEN_LIMIT
        else:
            limit, target_text = None, "reported"
        if c is None or c.least is None:
            rows.append(Row("bytes: " + name, "not measured", "", None, target_text,
                            None if limit is None else False, errors.get(name) or errors.get("runs", "")))
            continue
        least = c.least
        note = ""
        ok = least["verified"] and not tmux_reasons.get(name)
        if not least["verified"]:
            note = "the painting found does not paint the screen: " + least["reason"]
        elif tmux_reasons.get(name):
            note = tmux_reasons[name]
        ratio = c.count / least["bytes"] if least["bytes"] else None
        if not note:
            note = "VELMORA: %s; fewest: %s" % (anatomy_text(anatomy(c.before, c.data, c.rows)),
                                                anatomy_text(anatomy(c.before, least["painting"])))
        if name == "echoed key":
            met = ok and c.count <= 1 and least["bytes"] <= 1
        else:
            met = None if limit is None else ok and ratio is not None and ratio <= limit + 1e-9
        rows.append(Row("bytes: " + name, on_the_line(c.count), on_the_line(least["bytes"]) + " (fewest)",
                        ratio, target_text, met, note))
    return rows


def collect(args, work):
    sections = []
    errors = {}

    # Screens first, on a quiet machine: their bytes come at a human pace.
    log("the screens of VELMORA (%s)" % os.path.basename(args.velmora))
    changes = []
    for run in (velmora_logging_run, velmora_set_up_run):
        _, error = measured(run, args.velmora, work, changes)
        if error:
            errors["runs"] = (errors.get("runs", "") + " " + error).strip()
    log("dialog and whiptail")
    others = {}
    for program in ("dialog", "whiptail"):
        others[program] = measured(other_program, program, work)

    log("the fewest bytes of each screen, the idle waits, start-up, the save (at once)")
    caps = fb.Capabilities(pd.TERM)
    jobs = [(caps, c.name, c.before, c.after, c.rows, c.final_cursor) for c in changes]
    context = multiprocessing.get_context("fork")
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1), mp_context=context) as procs, \
            concurrent.futures.ThreadPoolExecutor(max_workers=8) as threads:
        least_jobs = [procs.submit(least_of, job) for job in jobs]
        idle_job = threads.submit(all_idle, args.velmora, args.poller, work)
        ir_jobs = {
            "velmora": threads.submit(callgrind, args.velmora, work, TITLE_TEXT, "7"),
            "reference": threads.submit(callgrind, args.reference, work, REFERENCE_TEXT, "x"),
            "reference cxx": threads.submit(callgrind, args.reference_cxx, work, REFERENCE_TEXT, "x"),
            "velmora static": threads.submit(callgrind, args.velmora_static, work, TITLE_TEXT, "7"),
            "reference static": threads.submit(callgrind, args.reference_static, work, REFERENCE_TEXT, "x"),
        }
        save_job = threads.submit(velmora_save, args.velmora, work)
        floor_job = threads.submit(floor_save, args.save_floor, work)
        by_name = {c.name: c for c in changes}
        for job in least_jobs:
            try:
                name, result = job.result(timeout=600)
                by_name[name].least = result
            except Exception as error:
                errors["least"] = first_line(error)
        tmux_reasons = {}
        tmux = Tmux(work)
        try:
            for c in changes:
                if c.least and c.least["verified"]:
                    try:
                        tmux_reasons[c.name] = tmux_check(tmux, c)
                    except Exception as error:
                        tmux_reasons[c.name] = "tmux check failed: " + first_line(error)
        finally:
            tmux.close()

        def result(job, timeout=300):
            try:
                return job.result(timeout=timeout), None
            except Exception as error:
                return None, first_line(error)

        idle, idle_error = result(idle_job)
        ir = {name: result(job) for name, job in ir_jobs.items()}
        save, save_error = result(save_job)
        floor, floor_error = result(floor_job)

    # ---- bytes
    rows = screen_rows(changes, errors, tmux_reasons)
    sections.append(("bytes to the terminal (TERM=tmux-256color, 80x25), and at %d bit/s" % LINE_SPEED, rows))
    other_rows = []
    for program in ("dialog", "whiptail"):
        found, error = others[program]
        for what in ("full screen", "echoed key", "small change"):
            value = found.get(what) if found else None
            other_rows.append(Row("%s: %s" % (program, what), on_the_line(value) if value is not None else
                                  "not measured", note=error or ""))
            error = None
    sections.append(("dialog and whiptail, measured in this run: a 7-item menu, an input box's first key, "
                     "a check list mark", other_rows))

    # ---- start-up and memory
    log("memory at a key wait (PSS)")
    memory = {}
    velmora_steps = [(None, TITLE_TEXT), ("0", MENU_TEXT)]
    reference_steps = [(None, REFERENCE_TEXT)]
    # Each pair on its own: two programs that map the C++ library share
    # its pages, and each is counted half of them.
    for suffix, velmora, reference in [("", args.velmora, args.reference),
                                       (" static", args.velmora_static, args.reference_static),
                                       (" cxx", args.velmora, args.reference_cxx)]:
        pair, error = measured(memory_at_key_waits, {"velmora": (velmora, velmora_steps, "7"),
                                                     "reference": (reference, reference_steps, "x")}, work)
        for name in ("velmora", "reference"):
            memory[name + suffix] = (pair[name] if pair else None, error)
    start_rows = []
    for kind, suffix, limit in [("package build (dynamic)", "", START_UP_LIMIT), ("static build", " static", None)]:
        (v, v_err), (r, r_err) = ir["velmora" + suffix], ir["reference" + suffix]
        ratio = v / r if v and r else None
        start_rows.append(Row("start-up to the menu, instructions: " + kind, number(v),
                              number(r) + " (reference program)" if r else "not measured", ratio,
                              "<= %.2f" % limit if limit else "reported",
                              None if limit is None else ratio is not None and ratio <= limit,
                              v_err or r_err or ""))
    for kind, suffix, limit in [("package build (dynamic)", "", MEMORY_LIMIT), ("static build", " static", None)]:
        (v, v_err), (r, r_err) = memory["velmora" + suffix], memory["reference" + suffix]
        ratio = v["pss"] / r["pss"] if v and r and r["pss"] else None
        note = v_err or r_err or (pss_note(v, r) if v and r else "")
        start_rows.append(Row("PSS at a key wait: " + kind, number(v["pss"]) + " KiB" if v else "not measured",
                              number(r["pss"]) + " KiB (reference program)" if r else "not measured", ratio,
                              "<= %.2f" % limit if limit else "reported",
                              None if limit is None else ratio is not None and ratio <= limit, note))
    # What is the program's own: the same against the reference's C++ twin,
    # which loads and sets up the C++ library as VELMORA does.
    (v, v_err), (r, r_err) = ir["velmora"], ir["reference cxx"]
    start_rows.append(Row("start-up to the menu, instructions: against the reference in C++", number(v),
                          number(r) + " (reference in C++)" if r else "not measured",
                          v / r if v and r else None, "reported", None, v_err or r_err or ""))
    (v, v_err), (r, r_err) = memory["velmora cxx"], memory["reference cxx"]
    start_rows.append(Row("PSS at a key wait: against the reference in C++", number(v["pss"]) + " KiB" if v else
                          "not measured", number(r["pss"]) + " KiB (reference in C++)" if r else "not measured",
                          v["pss"] / r["pss"] if v and r and r["pss"] else None, "reported", None,
                          v_err or r_err or (pss_note(v, r) if v and r else "")))
    sections.append(("start-up and memory, against the reference ncurses program built the same way", start_rows))

    # ---- idle
    idle_rows = []
    poller = idle.get("poller") if idle else None
    if isinstance(poller, dict):
        poller_text = "%s wake-ups, %s ticks (poller)" % (number(poller["wake-ups"]), number(poller["ticks"]))
        sees = poller["wake-ups"] >= 0.9 * 100 * poller["seconds"]
    else:
        poller_text, sees = "not measured", False
    idle_rows.append(Row("idle: the polling reference, 10 s", poller_text, "100 a second", None,
                         "seen: >= 900 wake-ups", sees,
                         "" if isinstance(poller, dict) else first_line(poller or idle_error)))
    for name, _, _, _, seconds in IDLE_WAITS:
        found = idle.get(name) if idle else None
        if isinstance(found, dict):
            value = "%s wake-ups, %s ticks" % (number(found["wake-ups"]), number(found["ticks"]))
            met = found["wake-ups"] == 0 and found["ticks"] == 0 and sees
            note = "" if seconds == IDLE_SECONDS else "watched %.0f s: the pause itself lasts 4 s" % seconds
            if found["bytes"]:
                note = (note + "; " if note else "") + "%d bytes sent while idle" % found["bytes"]
        else:
            value, met, note = "not measured", False, first_line(found or idle_error)
        idle_rows.append(Row("idle: " + name, value, poller_text, None, "0 and 0", met, note))
    sections.append(("idle: wake-ups (voluntary context switches) and CPU ticks over %.0f s at each wait"
                     % IDLE_SECONDS, idle_rows))

    # ---- the save
    save_rows = []
    if save and floor:
        per_file = len(save["calls"]) / max(1, len(save["written"]))
        floor_calls = len(floor["calls"])
        only_changed = set(save["written"]) <= set(save["changed"])
        save_rows.append(Row("save after a logging entry: files written", ", ".join(save["written"]) or "none",
                             "changed: " + (", ".join(save["changed"]) or "none"), None,
                             "only changed files", only_changed))
        save_rows.append(Row("save: system calls per file written", number(per_file),
                             "%d (one durable replace)" % floor_calls, per_file / floor_calls if floor_calls else None,
                             "<= the floor", per_file <= floor_calls,
                             "VELMORA %d calls: %s; the floor: %s" % (
                                 len(save["calls"]), count_calls(save["calls"]), count_calls(floor["calls"]))))
    else:
        save_rows.append(Row("save after a logging entry", "not measured", "", None, "only changed files", False,
                             save_error or floor_error or ""))
    sections.append(("the save at the end of logging (strace), against one durable replace", save_rows))

    # ---- number forms
    log("hot functions (Google Benchmark)")
    micro, m_err = measured(micro_benchmarks, args.micro, work)
    micro = micro or {}
    time_rows = []
    for name, mine, theirs, ref_name, limit in [
            ("plain number form", "BM_NumberText", "BM_SnprintfPlain", "snprintf %.7G", 1.0),
            ("field form", "BM_FieldText", "BM_SnprintfField", "snprintf %3.0f", 1.0),
            ("NumberValue", "BM_NumberValue", "BM_Strtof", "strtof", None)]:
        v, r = micro.get(mine), micro.get(theirs)
        ratio = v / r if v and r else None
        time_rows.append(Row("time: " + name, number(v) + " ns" if v else "not measured",
                             number(r) + " ns (%s)" % ref_name if r else "not measured", ratio,
                             "<= 1.00" if limit else "reported",
                             None if limit is None else ratio is not None and ratio <= limit, m_err or ""))
        m_err = None
    chart_ns = micro.get("BM_DrawMonthChart")
    time_rows.append(Row("time: whole chart into the model", number(chart_ns / 1000) + " us" if chart_ns else
                         "not measured"))
    save_us = micro.get("BM_EndOfLoggingSave")
    time_rows.append(Row("time: end-of-logging save", number(save_us / 1000) + " us" if save_us else "not measured",
                         note="record file and DATA, each written, synced, renamed; the folder synced"))
    sections.append(("hot functions (Google Benchmark, medians of 5)", time_rows))
    return sections, changes


def count_calls(calls):
    counts = {}
    for name, _ in calls:
        counts[name] = counts.get(name, 0) + 1
    return ", ".join("%s %d" % kv for kv in sorted(counts.items()))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("velmora", "reference", "reference-cxx", "velmora-static", "reference-static", "poller",
                 "save-floor", "micro"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder and its logs")
    parser.add_argument("--json", help="also write the figures here")
    parser.add_argument("--paintings", help="also write each screen's fewest-bytes painting into this folder")
    args = parser.parse_args()
    for name in ("velmora", "reference", "reference_cxx", "velmora_static", "reference_static", "poller",
                 "save_floor", "micro"):
        path = os.path.abspath(getattr(args, name))  # the runs start in folders of their own
        if not os.access(path, os.X_OK):
            parser.error("not a program: " + path)
        setattr(args, name, path)
    work = Workspace(args.keep)
    try:
        sections, changes = collect(args, work)
    finally:
        if args.keep:
            print("scratch folder: " + work.root, file=sys.stderr)
        work.close()
    print()
    print_table(sections)
    if args.paintings:
        os.makedirs(args.paintings, exist_ok=True)
        for c in changes:
            stem = os.path.join(args.paintings, re.sub(r"[^a-z0-9]+", "-", c.name).strip("-"))
            with open(stem + ".velmora", "wb") as f:
                f.write(c.data)
            if c.least:
                with open(stem + ".fewest", "wb") as f:
                    f.write(c.least["painting"])
    if args.json:
        with open(args.json, "w") as f:
            json.dump([{"section": title, "figure": r.figure, "value": r.value, "reference": r.reference,
                        "ratio": r.ratio, "target": r.target, "met": r.met, "note": r.note}
                       for title, rows in sections for r in rows], f, indent=1)
    missed = [r.figure for _, rows in sections for r in rows if r.met is False]
    if missed:
        print("\nmissed (%d): %s" % (len(missed), "; ".join(missed)))
        return 1
    print("\nall targets met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
