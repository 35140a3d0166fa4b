#!/usr/bin/env python3
"""How far the fewest-bytes search is from the true fewest, on screens small
enough to search without its order: on random changes of a screen of 2 rows
and 4 columns, an A* search over every byte string made of the same
capabilities (characters, colour changes, every cursor move, the erases
with the default pen), in any order, looks for a painting shorter than the
one fewest_bytes.paint found. Prints one line per case and a count.

Slow (a few minutes); not run by scripts/bench. Usage:
    check_fewest_bytes.py [SEED] [CASES]
"""

import heapq
import itertools
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fewest_bytes as fb  # noqa: E402
import terminal as term  # noqa: E402

ROWS, COLUMNS = 2, 4
CHARACTERS = "a "
BROWN = (2, 3, 0)  # green on brown, the title's colours
PENS = [term.DEFAULT_PEN, BROWN]
SEARCH_LIMIT = 150000  # states taken off the queue before a case is given up


def state_of(t):
    return (tuple(tuple(fb.pc_key(cell) for cell in row) for row in t.cells), t.row, t.col, t.pending_wrap, t.pen)


def operations(caps, pens):
    """Every piece a painting may use, as (bytes, when it may be used)."""
    absolute = set(caps.cup.values()) | set(caps.hpa) | {caps.cr, caps.home}
    moves = set(caps.cup.values()) | set(caps.hpa) | set(caps.vpa)
    moves |= {caps.cr, caps.cud1, caps.cub1, caps.cuf1, caps.cuu1, caps.home, caps.ht}
    for n in range(1, max(ROWS, COLUMNS)):
        moves |= {caps.cuf[n], caps.cub[n], caps.cuu[n], caps.cud[n]}
    moves.discard(None)
    out = []
    for ch in CHARACTERS:
        out.append((ch.encode(), lambda t: not (t.pending_wrap and t.row == ROWS - 1)))
    for p in pens:
        for q in pens:
            s = caps.sgr(p, q)
            if s:
                out.append((s, lambda t, p=p: t.pen == p))
    for m in moves:
        if m == caps.cud1:
            out.append((m, lambda t: t.row < ROWS - 1 and not t.pending_wrap))
        elif m == caps.cuu1:
            out.append((m, lambda t: t.row > 0 and not t.pending_wrap))
        elif m in absolute:
            out.append((m, lambda t: True))
        else:
            out.append((m, lambda t: not t.pending_wrap))
    for e in (caps.el, caps.ed, caps.el1):
        out.append((e, lambda t: t.pen == term.DEFAULT_PEN))
    return out


def shortest(before, target, final, ops, limit):
    """The shortest painting of at most `limit` bytes, or None, or "gave up"."""
    def cells_left(state):  # each needs one byte at least, unless an erase can make it
        return sum(1 for r in range(ROWS) for c in range(COLUMNS)
                   if state[0][r][c] != target[r][c] and target[r][c] != fb.BLANK_KEY)

    start = state_of(before)
    best = {start: 0}
    order = itertools.count()
    queue = [(cells_left(start), next(order), 0, before, b"")]
    taken = 0
    while queue:
        _, _, cost, t, path = heapq.heappop(queue)
        taken += 1
        if taken > SEARCH_LIMIT:
            return "gave up"
        state = state_of(t)
        if best.get(state, cost + 1) < cost:
            continue
        if state[0] == target and (t.row, t.col) == final:
            return path
        for piece, allowed in ops:
            after = cost + len(piece)
            if after > limit or not allowed(t):
                continue
            u = t.copy()
            u.feed(piece)
            key = state_of(u)
            if after + cells_left(key) > limit or after >= best.get(key, after + 1):
                continue
            best[key] = after
            heapq.heappush(queue, (after + cells_left(key), next(order), after, u, path + piece))
    return None


def random_case(rng):
    def cell():
        fg, bg, attrs = rng.choice(PENS)
        return (rng.choice(CHARACTERS), fg, bg, attrs)

    before = term.Terminal(ROWS, COLUMNS)
    for r in range(ROWS):
        for c in range(COLUMNS):
            if rng.random() < 0.4:
                before.cells[r][c] = cell()
    before.row, before.col = rng.randrange(ROWS), rng.randrange(COLUMNS)
    before.pen = rng.choice(PENS)
    after = before.copy()
    for _ in range(rng.randint(1, 4)):
        after.cells[rng.randrange(ROWS)][rng.randrange(COLUMNS)] = cell()
    if rng.random() < 0.3:
        r = rng.randrange(ROWS)
        for c in range(rng.randrange(COLUMNS), COLUMNS):
            after.cells[r][c] = term.BLANK
    after.row, after.col = rng.randrange(ROWS), rng.randrange(COLUMNS)
    return before, after


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    cases = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    rng = random.Random(seed)
    caps = fb.Capabilities("tmux-256color", ROWS, COLUMNS)
    pens = PENS + [(None, 3, 0), (2, None, 0)]  # every pen that shows the colours above
    ops = operations(caps, pens)
    shorter = given_up = 0
    for case in range(cases):
        before, after = random_case(rng)
        found = fb.least_bytes(caps, before, after)
        target = tuple(tuple(row) for row in fb.Screen.of(after).keys)
        other = shortest(before, target, (after.row, after.col), ops, found["bytes"] - 1)
        if other == "gave up":
            given_up += 1
            print("%3d  search %2d B, verified %s; the unrestricted search gave up" % (
                case, found["bytes"], found["verified"]), flush=True)
        elif other is None:
            print("%3d  search %2d B, verified %s; none shorter" % (case, found["bytes"], found["verified"]), flush=True)
        else:
            shorter += 1
            print("%3d  search %2d B %r; shorter: %d B %r" % (case, found["bytes"], found["painting"], len(other),
                                                              other), flush=True)
    print("%d cases: %d with a shorter painting, %d given up" % (cases, shorter, given_up))
    return 0


if __name__ == "__main__":
    sys.exit(main())
