#!/usr/bin/env bash
# Operations of several files, killed. The real program, on a terminal of
# its own, starts a new month for six boards, or deletes the first of six
# boards (whose later records are then all written back), and is killed
# with SIGKILL at a random moment of it, over and over. After every kill the
# program is started again, as a user would, and quits at its menu: the
# folder then holds exactly the files of before the operation or exactly
# those of the operation run to its end, nothing else. Any other folder is
# a mixture, and fails the test.
source "$(dirname "$0")/lib.sh"
binary=$1
ROLLOVER_KILLS=${ROLLOVER_KILLS:-250}
DELETE_KILLS=${DELETE_KILLS:-200}

command -v python3 >/dev/null || skip "python3 is missing (scripts/install-deps installs it)"
e2e_prepare

record() {  # daily minutes, month length
  printf ' 10            0             %-14s26            199.79 \r\n' "$1"
  printf ' 10 \r\n 0 \r\n'
  for _ in $(seq $((2 * $2 - 2))); do printf ' 0 \r\n'; done
  for _ in $(seq "$2"); do printf ' 10            0 \r\n'; done
}
mkdir "$E2E_DIR/rollover" "$E2E_DIR/delete"
printf 'ALPHA\r\nBRAVO\r\nCHARLIE\r\nDELTA\r\nECHO\r\nFOXTROT\r\n 6 \r\nJanuary\r\n1994\r\n' |
  tee "$E2E_DIR/rollover/DATA" >"$E2E_DIR/delete/DATA"
for name in ALPHA BRAVO CHARLIE DELTA ECHO FOXTROT; do
  record 6 31 >"$E2E_DIR/rollover/$name"
  # Written for a month of 30 days: the delete writes each one back for 31.
  record 6 30 >"$E2E_DIR/delete/$name"
done

python3 - "$binary" "$E2E_DIR" "$ROLLOVER_KILLS" "$DELETE_KILLS" <<'PYTHON'
import fcntl, os, random, select, shutil, signal, struct, subprocess, sys, termios, time

binary, root, rollover_kills, delete_kills = os.path.abspath(sys.argv[1]), sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
data = os.path.join(root, "data")
LOCK = ".velmora.lock"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def files(folder):
    result = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if name != LOCK and not os.path.isdir(path):
            with open(path, "rb") as f:
                result[name] = f.read()
    return result


# The months a roll-over keeps in history/ before it writes anything: each
# one under its own name must be the outgoing month whole (a folder still
# being made has a hidden name).
def check_history(name, kill, outgoing):
    history = os.path.join(data, "history")
    if not os.path.isdir(history):
        return
    for month in os.listdir(history):
        if month.startswith("."):
            continue
        kept = files(os.path.join(history, month))
        if kept != {n: outgoing[n] for n in kept if n in outgoing} or set(kept) != set(outgoing):
            fail("%s: kill %d left history/%s that is not the outgoing month whole" % (name, kill, month))


def restore(template):
    for name in os.listdir(data):
        path = os.path.join(data, name)
        if os.path.isdir(path):
            shutil.rmtree(path)
        else:
            os.remove(path)
    for name in os.listdir(template):
        shutil.copyfile(os.path.join(template, name), os.path.join(data, name))


def spawn():
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    program = subprocess.Popen([binary], cwd=data, stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
                               env={"TERM": "tmux-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin", "HOME": root})
    os.close(slave)
    return program, master


def drain(master, until):
    """Reads what the program shows until `until` (a test on all of it) holds or it ends."""
    shown = b""
    while not until(shown):
        ready, _, _ = select.select([master], [], [], 5)
        if not ready:
            fail("the program showed nothing for 5 seconds")
        try:
            got = os.read(master, 65536)
        except OSError:
            return shown
        if not got:
            return shown
        shown += got
    return shown


def run(keys, kill_after=None):
    """The program from its title: `keys` once the title is up (the first one
    ends its pause), then, with `kill_after`, SIGKILL that many seconds later.
    True when the kill came before the program had ended."""
    program, master = spawn()
    drain(master, lambda shown: b"Budget Your BBS" in shown)
    time.sleep(0.003)  # keys typed before the title's pause begins do not end it
    os.write(master, keys)
    killed = False
    if kill_after is not None:
        deadline = time.monotonic() + kill_after
        while program.poll() is None and time.monotonic() < deadline:
            ready, _, _ = select.select([master], [], [], max(0, deadline - time.monotonic()))
            if ready:
                try:
                    os.read(master, 65536)
                except OSError:
                    pass
        if program.poll() is None:
            program.send_signal(signal.SIGKILL)
            killed = True
    drain(master, lambda shown: False)
    program.wait()
    os.close(master)
    return killed


def trial(name, template, keys, kills):
    restore(template)
    old = files(data)
    run(keys)
    new = files(data)
    if new == old:
        fail(name + ": the operation changed nothing")
    # How long the operation takes from the first key to the program's end
    # when the disk is quick: the kills fall anywhere in that time.
    spans = []
    for _ in range(5):
        restore(template)
        start = time.monotonic()
        run(keys)
        spans.append(time.monotonic() - start)
    span = min(spans)
    done = mid_save = committed = 0
    ended = {"old": 0, "new": 0}
    runs = 0
    while done < kills:
        runs += 1
        if runs > kills * 10:
            fail("%s: only %d of %d runs were killed" % (name, done, runs))
        restore(template)
        delay = random.uniform(0, span * 1.2)
        if not run(keys, delay):
            continue
        done += 1
        left = [n for n in os.listdir(data) if n.startswith(".velmora-")]
        mid_save += bool(left)
        committed += ".velmora-save" in left
        run(b"7")  # the next start, which quits at the menu
        check_history(name, done, {n: b for n, b in old.items() if n != "PRINTER.TXT"})
        now = files(data)
        state = "old" if now == old else "new" if now == new else None
        if state is None:
            odd = sorted(n for n in now if now[n] != old.get(n) and now[n] != new.get(n))
            mixed = sorted(n for n in now if n in old and now[n] == old[n] and old[n] != new.get(n))
            fail("%s: kill %d, %.1f ms after the first key, left a mixture: old %s, neither old nor new %s" %
                 (name, done, delay * 1000, mixed, odd))
        ended[state] += 1
    print("%s: %d kills in %d runs (%.1f ms each), %d during the save, %d after its commit point; "
          "after the next start %d old, %d new, 0 mixtures" %
          (name, done, runs, span * 1000, mid_save, committed, ended["old"], ended["new"]))


trial("roll-over of six boards", os.path.join(root, "rollover"), b"6N7", rollover_kills)
trial("delete of the first of six boards", os.path.join(root, "delete"), b"21 7", delete_kills)
PYTHON
status=$?
[ "$status" = 0 ] || exit "$status"
e2e_pass
