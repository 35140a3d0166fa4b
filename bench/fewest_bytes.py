"""The fewest bytes that take a terminal from one screen to another.

The search is over what the terminal's terminfo entry offers (read once with
the curses module's tigetstr and tparm):

- characters, each in its UTF-8 bytes, printed with the current pen; a
  character in the last column leaves the cursor pending there (am, xenl)
  and the next character goes on at the start of the row below;
- colour changes: one SGR sequence of parameters taken from setaf, setab,
  op, sgr0 and the attribute capabilities, combined in one sequence, as the
  entry's own sgr capability does (from a known pen only what changes, or a
  reset followed by the new pen's parameters);
- cursor moves: cup and home; vpa, cud1 (LF), cud, cuu1, cuu for rows; hpa,
  cr, ht (tab stops every `it` columns), cub1, cub, cuf1, cuf for columns;
  from a pending wrap only cr, hpa and cup, whose meaning there every
  terminal agrees on;
- erases: ed, el and el1, used only with the default pen: without bce they
  give blanks in the default colours, with bce in the pen's, and only the
  default pen makes both the same.

A screen is painted row by row, from the top down or from the bottom up
(the shorter counts); on each row cells are visited from left to right,
and an erase goes before the writes it makes needless. Within that order a
dynamic programme finds the cheapest: the state between two cells is the
column, the pen and what has been erased (nothing; from here to the end of
the row by el or ed; this cell and the ones before it by el1 at the row's
first stop); between two rows it is the cursor, the pen and whether
everything below was erased by ed (top down only). The cursor ends where
the program left it. A painting that jumps between rows in another order
can be shorter by a cursor move or so; the search does not look for one.

Two cells are the same screen when they show the same character in the same
PC colours: terminal colour 1 is PC red (4), 3 PC brown (6) and so on, and
the terminal's default colours count as the normal 7 on 0, as VELMORA
shows its normal cells in them. An unknown cell (the
terminal before a program's first screen) is never the same as any.

The result is a real byte string: `paint` returns it, and `check` feeds it
to the benchmark's terminal emulator from the screen before and compares
every cell and the cursor with the target.
"""

import curses
import os

import terminal as term

PC_OF_TERMINAL = [0, 4, 2, 6, 1, 5, 3, 7]  # its own inverse
UNKNOWN = ("unknown",)  # a cell of a screen not known
UNKNOWN_PEN = ("unknown pen",)
PENDING = 80  # the column index of a cursor waiting to wrap at column 80
NOWHERE = -2  # the column index of a cursor not known
INF = 1 << 40


def pc_key(cell):
    """What a terminal cell shows, in the PC's terms."""
    ch, fg, bg, attrs = cell
    if fg is None:
        fg_key = 7
    elif isinstance(fg, int) and 0 <= fg < 16:
        fg_key = PC_OF_TERMINAL[fg & 7] + (fg & 8)
    else:
        fg_key = ("terminal", fg)
    if bg is None:
        bg_key = 0
    elif isinstance(bg, int) and 0 <= bg < 8:
        bg_key = PC_OF_TERMINAL[bg]
    else:
        bg_key = ("terminal", bg)
    return (ch, fg_key, bg_key, attrs)


def pens_showing(key):
    """Every pen that prints this cell's character as `key` shows it."""
    _, fg_key, bg_key, attrs = key
    if isinstance(fg_key, int):
        fgs = [PC_OF_TERMINAL[fg_key & 7] + (fg_key & 8)] + ([None] if fg_key == 7 else [])
    else:
        fgs = [fg_key[1]]
    if isinstance(bg_key, int):
        bgs = [PC_OF_TERMINAL[bg_key]] + ([None] if bg_key == 0 else [])
    else:
        bgs = [bg_key[1]]
    return [(fg, bg, attrs) for fg in fgs for bg in bgs]


BLANK_KEY = pc_key(term.BLANK)


class Capabilities:
    """The strings of one terminfo entry the search may use, rendered for
    every position and colour it needs (plain data: it goes to worker
    processes)."""

    def __init__(self, name="tmux-256color", rows=term.ROWS, columns=term.COLUMNS):
        fd = os.open(os.devnull, os.O_WRONLY)
        try:
            curses.setupterm(name, fd)
        finally:
            os.close(fd)

        def cap(name):
            value = curses.tigetstr(name)
            return value or None

        def param(name, *args):
            value = cap(name)
            return curses.tparm(value, *args) if value else None

        self.name = name
        self.rows = rows
        self.columns = columns
        self.bce = curses.tigetflag("bce") > 0
        self.am = curses.tigetflag("am") > 0
        self.xenl = curses.tigetflag("xenl") > 0
        self.tabs = curses.tigetnum("it")
        self.home = cap("home")
        self.cr = cap("cr")
        self.cud1 = cap("cud1")
        self.cuu1 = cap("cuu1")
        self.cub1 = cap("cub1")
        self.cuf1 = cap("cuf1")
        self.ht = cap("ht") if self.tabs and self.tabs > 0 else None
        self.el = cap("el")
        self.el1 = cap("el1")
        self.ed = cap("ed")
        self.clear = cap("clear")
        self.cup = {(r, c): param("cup", r, c) for r in range(rows) for c in range(columns)}
        self.hpa = [param("hpa", c) for c in range(columns)]
        self.vpa = [param("vpa", r) for r in range(rows)]
        longest = max(rows, columns)
        self.cuf = [None] + [param("cuf", n) for n in range(1, longest)]
        self.cub = [None] + [param("cub", n) for n in range(1, longest)]
        self.cuu = [None] + [param("cuu", n) for n in range(1, longest)]
        self.cud = [None] + [param("cud", n) for n in range(1, longest)]
        # SGR parameters, as the capabilities put them between CSI and "m".
        self.fg_params = [self._sgr_param(param("setaf", i)) for i in range(256)]
        self.bg_params = [self._sgr_param(param("setab", i)) for i in range(256)]
        op = self._sgr_param(cap("op")) or ""
        self.default_fg_param = next((p for p in op.split(";") if p.startswith("3")), None)
        self.default_bg_param = next((p for p in op.split(";") if p.startswith("4")), None)
        self.reset = self._sgr_head(cap("sgr0"))  # the bare reset, e.g. ESC [ m
        self.on_params = {}
        for bit, name in [(term.BOLD, "bold"), (term.DIM, "dim"), (term.ITALIC, "sitm"), (term.UNDERLINE, "smul"),
                          (term.BLINK, "blink"), (term.REVERSE, "rev"), (term.INVISIBLE, "invis"),
                          (term.STRIKE, "smxx")]:
            self.on_params[bit] = self._sgr_param(cap(name))
        self.off_params = {}
        for bit, name in [(term.ITALIC, "ritm"), (term.UNDERLINE, "rmul"), (term.REVERSE, "rmso"),
                          (term.STRIKE, "rmxx")]:
            self.off_params[bit] = self._sgr_param(cap(name))
        self.horizontal = self._horizontal_table()
        self.horizontal_length = [[len(m) for m in row] for row in self.horizontal]
        self.verticals = [[self._vertical(r0, r1) for r1 in range(rows)] for r0 in range(rows)]
        self.cup_length = [[len(self.cup[(r, c)]) for c in range(columns)] for r in range(rows)]

    @staticmethod
    def _sgr_param(value):
        """The parameters of a capability that is one SGR sequence, or None."""
        if not value or not value.startswith(b"\x1b[") or not value.endswith(b"m"):
            return None
        body = value[2:-1].decode("latin-1")
        return body if all(ch.isdigit() or ch == ";" for ch in body) else None

    @staticmethod
    def _sgr_head(value):
        """The SGR sequence at the start of a capability (sgr0 adds SI)."""
        if not value or not value.startswith(b"\x1b["):
            return None
        end = value.find(b"m")
        return value[:end + 1] if end > 0 else None

    def _horizontal_table(self):
        """The shortest move between any two columns of a row, from the
        column moves the entry has (all pairs, as byte strings)."""
        n = self.columns
        edges = []  # (from, to, bytes)
        for c in range(n):
            if self.cr:
                edges.append((c, 0, self.cr))
            if self.cub1 and c > 0:
                edges.append((c, c - 1, self.cub1))
            if self.cuf1 and c < n - 1:
                edges.append((c, c + 1, self.cuf1))
            if self.ht:
                edges.append((c, min(n - 1, (c // self.tabs + 1) * self.tabs), self.ht))
            for to in range(n):
                if to == c:
                    continue
                options = [self.hpa[to], self.cuf[to - c] if to > c else self.cub[c - to]]
                options = [o for o in options if o]
                if options:
                    edges.append((c, to, min(options, key=len)))
        best = [[None] * n for _ in range(n)]
        for c in range(n):
            best[c][c] = b""
        for a, b, s in edges:
            if a != b and (best[a][b] is None or len(s) < len(best[a][b])):
                best[a][b] = s
        for k in range(n):
            row_k = best[k]
            for i in range(n):
                ik = best[i][k]
                if ik is None:
                    continue
                row_i = best[i]
                for j in range(n):
                    kj = row_k[j]
                    if kj is None:
                        continue
                    current = row_i[j]
                    if current is None or len(ik) + len(kj) < len(current):
                        row_i[j] = ik + kj
        return best

    # ------------------------------------------------------------ moves
    def vertical(self, r0, r1):
        return self.verticals[r0][r1]

    def _vertical(self, r0, r1):
        if r0 == r1:
            return b""
        d = abs(r1 - r0)
        if r1 > r0:
            options = [self.cud1 * d if self.cud1 else None, self.cud[d], self.vpa[r1]]
        else:
            options = [self.cuu1 * d if self.cuu1 else None, self.cuu[d], self.vpa[r1]]
        return min((o for o in options if o), key=len)

    def move(self, r0, c0, r1, c1):
        """The shortest move from (r0, c0) to (r1, c1); c0 may be PENDING or
        NOWHERE (then only an absolute move will do)."""
        options = [self.cup[(r1, c1)]]
        if (r1, c1) == (0, 0) and self.home:
            options.append(self.home)
        if c0 == NOWHERE:
            pass
        elif c0 == PENDING:
            if self.cr:
                options.append(self.cr + self.vertical(r0, r1) + self.horizontal[0][c1])
            if self.hpa[c1]:
                options.append(self.hpa[c1] + self.vertical(r0, r1))
        else:
            if (r0, c0) == (r1, c1):
                return b""
            options.append(self.vertical(r0, r1) + self.horizontal[c0][c1])
        return min((o for o in options if o is not None), key=len)

    def move_lengths(self, r0, c0, r1):
        """len(move(r0, c0, r1, c)) for every column c, quickly."""
        cups = self.cup_length[r1]
        if c0 == NOWHERE:
            out = cups[:]
        elif c0 == PENDING:
            v = len(self.verticals[r0][r1])
            via_cr = [len(self.cr) + v + h for h in self.horizontal_length[0]] if self.cr else cups
            out = [min(a, b, len(self.hpa[c]) + v if self.hpa[c] else a) for c, (a, b) in enumerate(zip(cups, via_cr))]
        else:
            v = len(self.verticals[r0][r1])
            out = [min(a, v + h) for a, h in zip(cups, self.horizontal_length[c0])]
            if r0 == r1:
                out[c0] = 0
        if self.home and r1 == 0:
            out[0] = min(out[0], len(self.home))
        return out

    # ------------------------------------------------------------ colours
    def _colour_param(self, colour, foreground):
        if colour is None:
            return self.default_fg_param if foreground else self.default_bg_param
        if isinstance(colour, int) and 0 <= colour < 256:
            return (self.fg_params if foreground else self.bg_params)[colour]
        return None

    def sgr(self, p, q):
        """The shortest SGR sequence from pen p to pen q (None: none will do)."""
        if p == q:
            return b""
        if q is UNKNOWN_PEN:
            return None
        options = []
        # From scratch: the reset, then q's own parameters.
        params = []
        ok = True
        if q[0] is not None:
            params.append(self._colour_param(q[0], True))
        if q[1] is not None:
            params.append(self._colour_param(q[1], False))
        for bit, on in self.on_params.items():
            if q[2] & bit:
                params.append(on)
        if any(x is None for x in params):
            ok = False
        if ok:
            if not params:
                if self.reset:
                    options.append(self.reset)
                options.append(b"\x1b[0m")
            else:
                options.append(("\x1b[0;" + ";".join(params) + "m").encode())
        # From a known pen: only what changes.
        if p is not UNKNOWN_PEN:
            params = []
            ok = True
            if p[0] != q[0]:
                params.append(self._colour_param(q[0], True))
            if p[1] != q[1]:
                params.append(self._colour_param(q[1], False))
            for bit in self.on_params:
                if q[2] & bit and not p[2] & bit:
                    params.append(self.on_params[bit])
                elif p[2] & bit and not q[2] & bit:
                    params.append(self.off_params.get(bit))
            if params and all(x is not None for x in params):
                options.append(("\x1b[" + ";".join(params) + "m").encode())
        return min(options, key=len) if options else None


class Screen:
    """What the search needs of a screen: every cell as pc_key gives it (or
    UNKNOWN), the cursor and the pen."""

    def __init__(self, keys, cursor, pending=False, pen=UNKNOWN_PEN, full_region=True):
        self.keys = keys
        self.cursor = cursor  # (row, column) or None
        self.pending = pending
        self.pen = pen
        self.full_region = full_region

    @classmethod
    def of(cls, t):
        return cls([[pc_key(cell) for cell in row] for row in t.cells], (t.row, t.col), t.pending_wrap, t.pen,
                   t.top == 0 and t.bottom == t.rows - 1)

    @classmethod
    def unknown(cls, rows=term.ROWS, columns=term.COLUMNS):
        return cls([[UNKNOWN] * columns for _ in range(rows)], None)


def paint(caps, before, target, final_cursor, downwards=True):
    """The fewest bytes (as above) that take `before` to the cells of
    `target` (both Screen) and leave the cursor at `final_cursor` (row,
    column; None: anywhere), visiting the rows from the top down (or from
    the bottom up, without ed, which would erase rows already painted).
    Returns the byte string."""
    rows, columns = caps.rows, caps.columns
    cur = before.keys
    tgt = target.keys
    # The pens: every one that shows a target cell, the pen before, the default.
    pens = [term.DEFAULT_PEN]
    seen = {term.DEFAULT_PEN}
    for row in tgt:
        for key in set(row):
            for pen in pens_showing(key):
                if pen not in seen:
                    seen.add(pen)
                    pens.append(pen)
    if before.pen not in seen:
        pens.append(before.pen)
    P = len(pens)
    D = 0
    start_pen = pens.index(before.pen)
    sgr = [[caps.sgr(p, q) for q in pens] for p in pens]
    for p in range(P):
        for q in range(P):
            if pens[q] is UNKNOWN_PEN:
                sgr[p][q] = b"" if p == q else None
    pen_of = {pen: i for i, pen in enumerate(pens)}
    ch_bytes = [[key[0].encode() if key is not UNKNOWN else b"" for key in row] for row in tgt]
    # Which pens may write each target cell, as a bit mask.
    masks = {}
    ok = []
    for row in tgt:
        line = []
        for key in row:
            if key not in masks:
                m = 0
                for pen in pens_showing(key):
                    m |= 1 << pen_of[pen]
                masks[key] = m
            line.append(masks[key])
        ok.append(line)
    relative = before.full_region

    def move(r0, c0, r1, c1):
        if relative:
            return caps.move(r0, c0, r1, c1)
        return caps.move(0, NOWHERE, r1, c1)  # a scroll region in force: relative row moves would stop at it

    def move_lengths(r0, c0, r1):
        return caps.move_lengths(r0, c0, r1) if relative else caps.move_lengths(0, NOWHERE, r1)

    el, ed, el1 = caps.el, caps.ed if downwards else None, caps.el1
    # Between rows: key (cursor row, column, pen, erased below) -> cost.
    if before.cursor is None:
        start_key = (0, NOWHERE, start_pen, 0)
    else:
        start_key = (before.cursor[0], PENDING if before.pending else before.cursor[1], start_pen, 0)
    layer = {start_key: 0}
    history = []  # per row visited: (the row, its best ways in: {key: back}, its scans)
    blank_row_keys = [BLANK_KEY] * columns
    for r in (range(rows) if downwards else range(rows - 1, -1, -1)):
        target_row = tgt[r]
        new = {}
        back = {}
        scans = {}
        for below in (0, 1):
            incoming = {k: v for k, v in layer.items() if k[3] == below}
            if not incoming:
                continue
            current_row = blank_row_keys if below else cur[r]
            need0 = [current_row[c] != target_row[c] for c in range(columns)]
            needE = [BLANK_KEY != target_row[c] for c in range(columns)]
            # Row already right: the row can be passed by.
            if not any(need0):
                for k, v in incoming.items():
                    if v < new.get(k, INF):
                        new[k] = v
                        back[k] = ("pass",)
            scan = _scan_row(r, below, incoming, need0, needE, ok[r], ch_bytes[r], sgr, P, D, columns,
                             move, move_lengths, caps, el, ed, el1, target_row)
            scans[below] = scan
            for k, (cost, how) in scan["exits"].items():
                if cost < new.get(k, INF):
                    new[k] = cost
                    back[k] = ("scan", below, how)
        history.append((r, back, scans))
        layer = new
    # The cursor to where the program left it.
    best_cost, best_key, best_tail = INF, None, b""
    for k, cost in layer.items():
        r0, c0, _, _ = k
        if final_cursor is None:
            tail = b""
        else:
            rf, cf = final_cursor
            tail = move(r0, c0, rf, min(cf, columns - 1)) if c0 != NOWHERE else move(0, NOWHERE, rf, cf)
            if c0 == PENDING and rf == r0 and cf >= columns - 1:
                tail = b""  # already there, waiting to wrap as the program left it
        if cost + len(tail) < best_cost:
            best_cost, best_key, best_tail = cost + len(tail), k, tail
    # Walk back.
    parts = [best_tail]
    key = best_key
    for r, back, scans in reversed(history):
        how = back[key]
        if how[0] == "pass":
            continue
        _, below, state = how
        scan = scans[below]
        chunk = []
        while True:
            parent, piece = scan["parent"](state)
            chunk.append(piece)
            if parent[0] == "entry":
                key = parent[1]
                break
            state = parent
        parts.extend(chunk)
    return b"".join(reversed(parts))


def _scan_row(r, below, incoming, need0, needE, ok, ch_bytes, sgr, P, D, columns, move, move_lengths, caps, el,
              ed, el1, target_row):
    """The cheapest ways through row r, from the states before it. A scan
    state is (erased, column, pen): erased 0 nothing, 1 from an el at or
    before this column, 2 the same by ed (rows below too), 3 this column and
    those before it by el1. Column -1 is the cursor waiting to wrap at the
    end of the row above; column 80 waiting to wrap at the end of this one."""
    W = columns + 2
    slots = 4 * W * P
    cost = [INF] * slots
    parent = [None] * slots
    sgr_len = [[INF if s is None else len(s) for s in row] for row in sgr]

    def at(e, c, p):
        return (e * W + c + 1) * P + p

    def next_needed(need):
        out = [columns] * (columns + 1)
        for c in range(columns - 1, -1, -1):
            out[c] = c if need[c] else out[c + 1]
        return out

    n0 = next_needed(need0)
    nE = next_needed(needE)
    prefix_blank = [True] * (columns + 1)  # the target cells before c all blank
    for c in range(columns):
        prefix_blank[c + 1] = prefix_blank[c] and target_row[c] == BLANK_KEY

    def undominated(states):
        """(pen, cost) pairs no other pen reaches more cheaply by a colour change."""
        return [(p, v) for p, v in states
                if not any(q != p and w + sgr_len[q][p] <= v for q, w in states)]

    # Ways in: a move to a column before which nothing needs painting, or to
    # one up to which el1 leaves the row as it should be.
    groups = {}
    for k, base in incoming.items():
        groups.setdefault((k[0], k[1]), []).append((k[2], base, k))
    first_needed = n0[0]
    el1_len = len(el1) if el1 else INF
    for (r0, c0), members in groups.items():
        keep = undominated([(p, base) for p, base, _ in members])
        keep_pens = {p for p, _ in keep}
        lengths = move_lengths(r0, c0, r)
        for p, base, k in members:
            if p not in keep_pens:
                continue
            if c0 == PENDING and r0 == r - 1:
                i = at(0, -1, p)
                if base < cost[i]:
                    cost[i] = base
                    parent[i] = (("entry", k), b"")
            to_default = sgr_len[p][D] + el1_len
            for e in range(columns):
                if e <= first_needed:
                    i = at(0, e, p)
                    value = base + lengths[e]
                    if value < cost[i]:
                        cost[i] = value
                        parent[i] = (("entry", k), ("move", e))
                if prefix_blank[e] and to_default < INF:
                    value = base + lengths[e] + to_default
                    i = at(3, e, D)
                    if value < cost[i]:
                        cost[i] = value
                        parent[i] = (("entry", k), ("el1", e))
    exits = {}

    def leave(k, value, state):
        if value < exits.get(k, (INF,))[0]:
            exits[k] = (value, state)

    el_len = len(el) if el else INF
    ed_len = len(ed) if ed else INF
    for c in range(-1, columns + 1):
        if c == columns:
            for e in (0, 1, 2):
                for p in range(P):
                    i = at(e, c, p)
                    if cost[i] < INF:
                        leave((r, PENDING, p, int(below or e == 2)), cost[i], (e, c, p))
            break
        kinds = (0,) if c == -1 else (0, 3, 1, 2)
        # At this column: erases, then colour changes.
        for e in kinds:
            if e == 1:
                for src in (0, 3):
                    j = at(src, c, D)
                    i = at(1, c, D)
                    if cost[j] + el_len < cost[i]:
                        cost[i] = cost[j] + el_len
                        parent[i] = ((src, c, D), el)
            elif e == 2:
                for src in (0, 3, 1):
                    j = at(src, c, D)
                    i = at(2, c, D)
                    if cost[j] + ed_len < cost[i]:
                        cost[i] = cost[j] + ed_len
                        parent[i] = ((src, c, D), ed)
            base_index = at(e, c, 0)
            here = [(p, cost[base_index + p]) for p in range(P) if cost[base_index + p] < INF]
            for p, value in here:
                lengths = sgr_len[p]
                for q in range(P):
                    value_q = value + lengths[q]
                    if value_q < cost[base_index + q]:
                        cost[base_index + q] = value_q
                        parent[base_index + q] = ((e, c, p), sgr[p][q])
        # From this column on: write its cell, leave the row, or move along it
        # over cells that are already right.
        col = 0 if c == -1 else c
        for e in kinds:
            base_index = at(e, c, 0)
            here = [(p, cost[base_index + p]) for p in range(P) if cost[base_index + p] < INF]
            if not here:
                continue
            after = 0 if e in (0, 3) else e
            write_index = at(after, col + 1, 0)
            piece = ch_bytes[col]
            mask = ok[col]
            for p, value in here:
                if mask >> p & 1 and value + len(piece) < cost[write_index + p]:
                    cost[write_index + p] = value + len(piece)
                    parent[write_index + p] = ((e, c, p), piece)
            if c == -1:
                continue
            if e == 3:
                if needE[c]:
                    continue
                stop = n0[c + 1]
            elif e == 0:
                stop = n0[c]
            else:
                stop = nE[c]
            if stop >= columns:
                for p, value in here:
                    leave((r, c, p, int(below or e == 2)), value, (e, c, p))
            lengths = caps.horizontal_length[c]
            last = min(stop, columns - 1)
            for p, value in undominated(here):
                for to in range(c + 1, last + 1):
                    i = at(after, to, p)
                    if value + lengths[to] < cost[i]:
                        cost[i] = value + lengths[to]
                        parent[i] = ((e, c, p), ("along", c, to))

    def parent_of(state):
        """The state before and the bytes between (moves are made here, when
        a painting is put together, not for every way the search tried)."""
        e, c, p = state
        before, piece = parent[at(e, c, p)]
        if isinstance(piece, tuple):
            if piece[0] == "along":
                piece = caps.horizontal[piece[1]][piece[2]]
            else:
                r0, c0, p0, _ = before[1]
                m = move(r0, c0, r, piece[1])
                piece = m if piece[0] == "move" else m + sgr[p0][D] + el1
        return before, piece

    return {"exits": exits, "parent": parent_of}


def check(caps, before_terminal, painting, target, final_cursor):
    """Whether `painting`, fed to the emulator from `before_terminal` (a
    Terminal, or None for a screen not known: then it is tried from a blank
    screen and from one full of other cells), gives the target's cells and
    cursor. Returns (ok, reason)."""
    starts = [before_terminal] if before_terminal is not None else _unknown_starts(caps)
    for start in starts:
        t = start.copy()
        t.feed(painting)
        for r in range(caps.rows):
            for c in range(caps.columns):
                if pc_key(t.cells[r][c]) != target.keys[r][c]:
                    return False, "row %d column %d: %r, not %r" % (r + 1, c + 1, t.cells[r][c], target.keys[r][c])
        if final_cursor is not None and (t.row, t.col) != (final_cursor[0], min(final_cursor[1], caps.columns - 1)):
            return False, "cursor at %r, not %r" % ((t.row, t.col), final_cursor)
    return True, ""


def _unknown_starts(caps):
    blank = term.Terminal(caps.rows, caps.columns)
    busy = term.Terminal(caps.rows, caps.columns)
    busy.feed(b"\x1b[1;4;7;31;42m" + b"#" * (caps.rows * caps.columns - 1) + b"\x1b[7;9H")
    return [blank, busy]


def least_bytes(caps, before_terminal, after_terminal, rows=None, final_cursor="target"):
    """Everything the benchmark reports of one screen change: the painting,
    its length, and whether the emulator agrees it paints the target.
    `before_terminal` None: the screen before is not known. `rows`: only
    these rows are the change's (the others keep what they had before).
    final_cursor "target": where after_terminal has it; None: anywhere."""
    before = Screen.unknown(caps.rows, caps.columns) if before_terminal is None else Screen.of(before_terminal)
    after = Screen.of(after_terminal)
    if rows is not None:
        after.keys = [after.keys[r] if r in rows else before.keys[r] for r in range(caps.rows)]
    cursor = (after_terminal.row, after_terminal.col) if final_cursor == "target" else final_cursor
    painting = min((paint(caps, before, after, cursor, downwards) for downwards in (True, False)), key=len)
    ok, reason = check(caps, before_terminal, painting, after, cursor)
    return {"bytes": len(painting), "painting": painting, "verified": ok, "reason": reason}
