#!/usr/bin/env python3
"""Measures VELMORA against the reference ncurses program in one run and
prints one table: each figure, its reference, the ratio and the target.
Exits 1 when a figure misses its target (or could not be measured).

Every run is on a pseudo-terminal of 80x25 with TERM=tmux-256color and the
fixed environment of pty_driver, in a fresh copy of a data folder that
holds a six-BBS roster for January 1994 with ten days logged on each board.

Called by scripts/bench with the paths of the built programs.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pty_driver as pd  # noqa: E402

# What each screen shows once it is drawn (rows are compared without their
# trailing blanks).
TITLE_TEXT = "(VERSION 1)"
MENU_TEXT = "Select option (1-7)"
BOARD_LIST_TEXT = "Select desired Board."
DAY_PROMPT_TEXT = "Enter day of the month?"
TIME_PROMPT_TEXT = "Enter log-on time (mm,ss)?"
PRINT_PROMPT_TEXT = "then press any key."
PRINT_QUESTION_TEXT = "'s record(s)? (Y/N)"
ANY_MORE_TEXT = "Any more? (Y/N)"
REFERENCE_TEXT = "ABCDEFGHIJ"

BOARDS = ["ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT"]
DAYS = 31  # January
LOGGED_DAYS = 10
DAILY_BUDGET = (41, 56)
MONTHLY_BUDGET_MINUTES = 1300

IDLE_SECONDS = 10.0
# The title pause lasts 4 seconds from the moment the title is drawn; the
# window ends before it does.
TITLE_IDLE_SECONDS = 3.0
POLLING_LOOP_TICKS = 1000  # a busy loop over 10 seconds, at 100 ticks a second

RUNS_FOR_MEMORY = 5
ECHO_TARGET_BYTES = 22  # whiptail's figure for one echoed character

# The end-of-logging save replaces two files; each replace needs, by its
# recipe: the temporary file opened, written, synced and closed, its mode
# kept (the old file's stat and a chmod), the rename, and the folder opened,
# synced and closed.
SAVE_RECIPE_PER_FILE = 10
SAVE_FILES = 2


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


def make_fixture(folder):
    os.makedirs(folder, exist_ok=True)
    roster = "".join(name + "\r\n" for name in BOARDS)
    roster += plain_number(len(BOARDS)) + " \r\n" + "January\r\n" + "1994\r\n"
    with open(os.path.join(folder, "DATA"), "w", newline="") as f:
        f.write(roster)
    for k, name in enumerate(BOARDS, start=1):
        with open(os.path.join(folder, name), "w", newline="") as f:
            f.write(record_file(k))


class Workspace:
    """A scratch folder; each run gets its own copy of the fixture."""

    def __init__(self, keep=False):
        self.root = tempfile.mkdtemp(prefix="velmora-bench-")
        self.keep = keep
        self.fixture = os.path.join(self.root, "fixture")
        make_fixture(self.fixture)
        self.count = 0

    def fresh_folder(self):
        self.count += 1
        folder = os.path.join(self.root, "run%d" % self.count)
        shutil.copytree(self.fixture, folder)
        return folder

    def close(self):
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)


# ---------------------------------------------------------------- figures

class Figure:
    """One row of the table. `limit` is the largest ratio that meets the
    target (None: reported only)."""

    def __init__(self, name, value, reference, reference_name, limit, unit="", note="", target_text=None):
        self.name = name
        self.target_text = target_text
        self.value = value
        self.reference = reference
        self.reference_name = reference_name
        self.limit = limit
        self.unit = unit
        self.note = note

    @property
    def ratio(self):
        if self.value is None or not self.reference:
            return None
        return self.value / self.reference

    @property
    def met(self):
        if self.limit is None:
            return None
        return self.ratio is not None and self.ratio <= self.limit + 1e-9


def fmt(value, unit=""):
    if value is None:
        return "not measured"
    if isinstance(value, float) and not value.is_integer():
        text = "%.1f" % value if value >= 10 else "%.2f" % value
    else:
        text = "{:,}".format(int(value))
    return text + (" " + unit if unit else "")


def print_table(figures, out=sys.stdout):
    header = ("figure", "VELMORA", "reference", "ratio", "target", "")
    rows = []
    for f in figures:
        reference = fmt(f.reference, f.unit) + " (" + f.reference_name + ")" if f.reference is not None else f.reference_name
        ratio = "%.2f" % f.ratio if f.ratio is not None else "-"
        if f.limit is None:
            target, verdict = "reported", ""
        else:
            target, verdict = f.target_text or "<= %.2f" % f.limit, "met" if f.met else "MISSED"
        rows.append((f.name, fmt(f.value, f.unit), reference, ratio, target, verdict))
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = "  ".join("%-*s" % (w, h) for w, h in zip(widths, header))
    print(line.rstrip(), file=out)
    print("  ".join("-" * w for w in widths), file=out)
    for r in rows:
        cells = [("%-*s" if i in (0, 2, 4, 5) else "%*s") % (w, c) for i, (w, c) in enumerate(zip(widths, r))]
        print("  ".join(cells).rstrip(), file=out)
    notes = [(f.name, f.note) for f in figures if f.note]
    if notes:
        print(file=out)
        for name, note in notes:
            print("%s: %s" % (name, note), file=out)


# ---------------------------------------------------------------- runs

def session(argv, folder):
    return pd.PtySession(argv, folder, pd.fixed_environment(folder))


def expect(s, text, what):
    if text not in s.model.text():
        raise RuntimeError("%s: %r is not on the screen:\n%s" % (what, text, s.model.text()))


def screen_bytes(velmora, work, found):
    """The bytes of each screen and update along one ordinary use, into
    `found` as they come, so that a failing step keeps the earlier ones."""
    s = session([velmora], work.fresh_folder())

    def screen(name, keys, text):
        count, _, _ = s.step(keys, until_text=text)
        expect(s, text, name)
        found[name] = count

    try:
        count = s.settle(until_text=TITLE_TEXT)
        expect(s, TITLE_TEXT, "title")
        found["title"] = count
        screen("menu", "0", MENU_TEXT)  # "0" ends the title pause; the menu ignores it
        screen("board list", "3", BOARD_LIST_TEXT)
        screen("chart", "1", DAY_PROMPT_TEXT)
        found["echo"], _, _ = s.step("1")
        s.step("\r", until_text=TIME_PROMPT_TEXT)
        expect(s, TIME_PROMPT_TEXT, "time prompt")
        s.step("25,40")
        count, on_rows, changed = s.step("\r", until_text=DAY_PROMPT_TEXT)
        expect(s, "25: 40", "logging entry")
        prompt_rows = (22, 23)  # rows 23 and 24, where the prompts are
        cells = [(r, c) for r, c in changed if r not in prompt_rows]
        found["entry cells"] = sum(n for r, n in enumerate(on_rows) if r not in prompt_rows)
        found["entry cells least"] = pd.least_bytes(cells) if cells else None
        found["entry whole"] = count
        found["entry whole least"] = pd.least_bytes(changed)
        s.step("end")
        s.step("\r", until_text=MENU_TEXT)
        expect(s, MENU_TEXT, "menu after logging")
        s.send("7")
        found["exit status"] = s.wait()
    finally:
        s.close()


def reference_bytes(reference, work):
    s = session([reference], work.fresh_folder())
    try:
        count = s.settle(until_text=REFERENCE_TEXT)
        s.send("x")
        s.wait()
    finally:
        s.close()
    return count


def callgrind(program, work, text, key):
    """Instructions of a whole run from exec to exit."""
    folder = work.fresh_folder()
    out = os.path.join(work.root, "callgrind.%d.out" % work.count)
    log = os.path.join(work.root, "callgrind.%d.log" % work.count)
    argv = ["valgrind", "--tool=callgrind", "--log-file=" + log, "--callgrind-out-file=" + out, program]
    s = session(argv, folder)
    try:
        s.settle(quiet_ms=300, first_byte_s=60, until_text=text, text_wait_s=30)
        expect(s, text, program)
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


def peak_memory(launcher, program, work, text, key):
    """ru_maxrss of the program, read by the small launcher, in KiB."""
    figures = []
    for _ in range(RUNS_FOR_MEMORY):
        folder = work.fresh_folder()
        report = os.path.join(work.root, "rss.%d" % work.count)
        s = session([launcher, report, program], folder)
        try:
            s.settle(until_text=text)
            s.send(key)
            s.wait()
        finally:
            s.close()
        with open(report) as f:
            figures.append(int(f.read()))
    return statistics.median(figures)


# Each wait: the keys that lead to it from the title screen, the text it
# shows, and how long it is watched.
IDLE_WAITS = [
    ("title pause", [], TITLE_TEXT, TITLE_IDLE_SECONDS),
    ("menu", [("0", MENU_TEXT)], MENU_TEXT, IDLE_SECONDS),
    ("typed line", [("0", MENU_TEXT), ("3", BOARD_LIST_TEXT), ("1", DAY_PROMPT_TEXT)], DAY_PROMPT_TEXT,
     IDLE_SECONDS),
    ("print prompt", [("0", MENU_TEXT), ("6", PRINT_QUESTION_TEXT), ("Y", BOARD_LIST_TEXT),
                      ("1", PRINT_PROMPT_TEXT)], PRINT_PROMPT_TEXT, IDLE_SECONDS),
    ("Y/N: print question", [("0", MENU_TEXT), ("6", PRINT_QUESTION_TEXT)], PRINT_QUESTION_TEXT, IDLE_SECONDS),
    ("Y/N: any more", [("0", MENU_TEXT), ("6", PRINT_QUESTION_TEXT), ("Y", BOARD_LIST_TEXT),
                       ("1", PRINT_PROMPT_TEXT), (" ", ANY_MORE_TEXT)], ANY_MORE_TEXT, IDLE_SECONDS),
]


def idle_ticks(velmora, folder, keys, text, seconds):
    s = session([velmora], folder)
    try:
        s.settle(until_text=TITLE_TEXT)
        for key, shows in keys:
            s.step(key, until_text=shows)
        expect(s, text, "idle wait")
        before = pd.cpu_ticks(s.pid)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            s._read_some(deadline - time.monotonic())  # whatever it draws is read, not left to block it
        after = pd.cpu_ticks(s.pid)
        expect(s, text, "idle wait (afterwards)")
    finally:
        s.close()
    return after - before


def all_idle_ticks(velmora, work):
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(IDLE_WAITS)) as pool:
        futures = {pool.submit(idle_ticks, velmora, work.fresh_folder(), keys, text, seconds): name
                   for name, keys, text, seconds in IDLE_WAITS}
        for future, name in futures.items():
            try:
                results[name] = future.result()
            except Exception as error:  # reported as not measured
                results[name] = error
    return results


SYSCALL_LINE = re.compile(r"^(?:\d+\s+)?(?:\d+\.\d+\s+)?(\w+)\((.*)$")


def save_syscalls(velmora, work):
    """The system calls between the Enter that ends logging and the next key
    wait, less the screen output: the end-of-logging save."""
    folder = work.fresh_folder()
    log = os.path.join(work.root, "strace.log")
    s = session(["strace", "-qq", "-y", "-o", log, velmora], folder)
    try:
        s.settle(until_text=TITLE_TEXT, quiet_ms=300)
        for key, shows in [("0", MENU_TEXT), ("3", BOARD_LIST_TEXT), ("1", DAY_PROMPT_TEXT)]:
            s.step(key, until_text=shows, quiet_ms=300)
        s.step("end", quiet_ms=300)
        s.step("\r", until_text=MENU_TEXT, quiet_ms=300)
        s.send("7")
        s.wait()
    finally:
        s.close()
    with open(log) as f:
        lines = f.read().splitlines()
    enter = max(i for i, line in enumerate(lines) if line.startswith("read(0") and '"\\r"' in line)
    calls = {}
    for line in lines[enter + 1:]:
        m = SYSCALL_LINE.match(line)
        if not m:
            continue
        name, args = m.groups()
        if name in ("ppoll", "poll", "select", "pselect6"):
            break
        if "/dev/pts/" in args.split(",")[0] or name.startswith("rt_sig"):
            continue  # the screen, and the signal mask around the wait
        calls[name] = calls.get(name, 0) + 1
    return calls


def micro_benchmarks(micro, work):
    out = os.path.join(work.root, "micro.json")
    subprocess.run([micro, "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                    "--benchmark_format=json", "--benchmark_out=" + out, "--benchmark_out_format=json"],
                   cwd=work.root, check=True, stdout=subprocess.DEVNULL)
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


# ---------------------------------------------------------------- table

def measured(fn, *args):
    try:
        return fn(*args), None
    except Exception as error:  # a figure that cannot be had is a miss, with its reason
        return None, str(error).splitlines()[0] if str(error) else type(error).__name__


def collect(args, work):
    figures = []
    log = lambda what: print("measuring " + what + " ...", file=sys.stderr, flush=True)

    log("start-up instructions (callgrind)")
    v_ir, v_err = measured(callgrind, args.velmora, work, TITLE_TEXT, "7")
    r_ir, r_err = measured(callgrind, args.reference, work, REFERENCE_TEXT, "x")
    figures.append(Figure("start-up, instructions", v_ir, r_ir, "reference program", 1.15,
                          note=v_err or r_err or ""))

    log("peak memory")
    v_rss, v_err = measured(peak_memory, args.launcher, args.velmora, work, TITLE_TEXT, "7")
    r_rss, r_err = measured(peak_memory, args.launcher, args.reference, work, REFERENCE_TEXT, "x")
    figures.append(Figure("peak memory", v_rss, r_rss, "reference program", 1.10, "KiB",
                          note=v_err or r_err or ""))

    log("bytes to the terminal")
    full, r_err = measured(reference_bytes, args.reference, work)
    screens = {}
    _, s_err = measured(screen_bytes, args.velmora, work, screens)
    note = s_err or r_err or ""
    for key, name in [("title", "bytes: title screen"), ("menu", "bytes: main menu"), ("chart", "bytes: whole chart")]:
        figures.append(Figure(name, screens.get(key), full, "reference full redraw", 1.00, note=note))
        note = ""
    figures.append(Figure("bytes: echoed character", screens.get("echo"), ECHO_TARGET_BYTES, "whiptail", 1.00))
    figures.append(Figure("bytes: logging entry, its two cells", screens.get("entry cells"),
                          screens.get("entry cells least"), "bare minimum", 1.20))
    figures.append(Figure("bytes: logging entry, with its prompt", screens.get("entry whole"),
                          screens.get("entry whole least"), "bare minimum", None,
                          note="the same update with rows 23 and 24 (the next day prompt) counted in"))
    figures.append(Figure("bytes: board list", screens.get("board list"), full, "reference full redraw", None))

    log("idle CPU (%d waits at once, %.0f s)" % (len(IDLE_WAITS), IDLE_SECONDS))
    for name, ticks in all_idle_ticks(args.velmora, work).items():
        seconds = TITLE_IDLE_SECONDS if name == "title pause" else IDLE_SECONDS
        error = ticks if isinstance(ticks, Exception) else None
        note = "watched %.0f s: the pause itself lasts 4 s" % seconds if name == "title pause" else ""
        figures.append(Figure("idle CPU: " + name, None if error else ticks, POLLING_LOOP_TICKS, "polling loop", 0.0,
                              "ticks", note=str(error).splitlines()[0] if error else note, target_text="0 ticks"))

    log("the end-of-logging save (strace)")
    calls, c_err = measured(save_syscalls, args.velmora, work)
    total = sum(calls.values()) if calls else None
    detail = ", ".join("%s %d" % kv for kv in sorted(calls.items())) if calls else ""
    figures.append(Figure("save: system calls", total, SAVE_RECIPE_PER_FILE * SAVE_FILES, "the recipe", 1.00,
                          note=c_err or detail))

    log("hot functions (Google Benchmark)")
    micro, m_err = measured(micro_benchmarks, args.micro, work)
    micro = micro or {}
    pairs = [("plain number form", "BM_NumberText", "BM_SnprintfPlain", "snprintf %.7G", 1.00),
             ("field form", "BM_FieldText", "BM_SnprintfField", "snprintf %3.0f", 1.00),
             ("NumberValue", "BM_NumberValue", "BM_Strtof", "strtof", None)]
    for name, mine, theirs, ref_name, limit in pairs:
        figures.append(Figure("time: " + name, micro.get(mine), micro.get(theirs), ref_name, limit, "ns",
                              note=m_err or ""))
        m_err = None
    chart_ns = micro.get("BM_DrawMonthChart")
    figures.append(Figure("time: whole chart into the model", chart_ns / 1000 if chart_ns else None, None, "-", None,
                          "us"))
    save_us = micro.get("BM_EndOfLoggingSave")
    figures.append(Figure("time: end-of-logging save", save_us / 1000 if save_us else None, None, "-", None, "us",
                          note="record file and DATA, each written, synced, renamed; the folder synced"))

    status = screens.get("exit status")
    if status not in (None, 0):
        figures.append(Figure("exit status of the run", status, 0, "0", 0))
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--velmora", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--launcher", required=True)
    parser.add_argument("--micro", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder and its logs")
    parser.add_argument("--json", help="also write the figures here")
    args = parser.parse_args()
    for name in ("velmora", "reference", "launcher", "micro"):
        path = os.path.abspath(getattr(args, name))  # the runs start in folders of their own
        if not os.access(path, os.X_OK):
            parser.error("not a program: " + path)
        setattr(args, name, path)
    work = Workspace(args.keep)
    try:
        figures = collect(args, work)
    finally:
        if args.keep:
            print("scratch folder: " + work.root, file=sys.stderr)
        work.close()
    print()
    print_table(figures)
    if args.json:
        with open(args.json, "w") as f:
            json.dump([{"figure": x.name, "value": x.value, "reference": x.reference, "ratio": x.ratio,
                        "limit": x.limit, "met": x.met} for x in figures], f, indent=1)
    missed = [f.name for f in figures if f.met is False]
    if missed:
        print("\nmissed: " + "; ".join(missed))
        return 1
    print("\nall targets met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
