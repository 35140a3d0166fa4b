"""A terminal emulator of the benchmark's own: enough of an ECMA-48 terminal
of the tmux-256color kind to rebuild, from the bytes a program sends, every
cell's character and colours, the cursor (with its pending wrap) and the
pen, so that a screen can be compared with another and a byte string can be
checked to paint it.

It follows what the terminfo entry promises: automatic margins with the
newline glitch (a character in the last column leaves the cursor there, and
the next character wraps), tab stops every 8 columns, no background colour
erase (an erase gives blanks in the default colours whatever the pen).
"""

ROWS = 25
COLUMNS = 80

# Attribute bits of a pen.
BOLD, DIM, ITALIC, UNDERLINE, BLINK, REVERSE, INVISIBLE, STRIKE = (1 << k for k in range(8))
_SGR_ON = {1: BOLD, 2: DIM, 3: ITALIC, 4: UNDERLINE, 5: BLINK, 7: REVERSE, 8: INVISIBLE, 9: STRIKE}
_SGR_OFF = {22: BOLD | DIM, 23: ITALIC, 24: UNDERLINE, 25: BLINK, 27: REVERSE, 28: INVISIBLE, 29: STRIKE}

# A pen is (foreground, background, attributes); None is the terminal's
# default colour. A cell is (character, foreground, background, attributes).
DEFAULT_PEN = (None, None, 0)
BLANK = (" ", None, None, 0)

# The DEC special graphics set, as terminals show it (for line drawing sent
# with SO or ESC ( 0).
_DEC_GRAPHICS = dict(zip("`abcdefghijklmnopqrstuvwxyz{|}~",
                         "◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"))


class Terminal:
    def __init__(self, rows=ROWS, columns=COLUMNS):
        self.rows = rows
        self.columns = columns
        self.cells = [[BLANK] * columns for _ in range(rows)]
        self.row = 0
        self.col = 0
        self.pending_wrap = False
        self.pen = DEFAULT_PEN
        self.top = 0
        self.bottom = rows - 1
        self.saved = (0, 0, DEFAULT_PEN)
        self.cursor_visible = True
        self.insert_mode = False
        self.charsets = ["B", "B"]
        self.shift = 0
        self.main_screen = None  # the cells kept while the alternate screen is shown
        self._pending = b""

    # ------------------------------------------------------------ state
    def copy(self):
        other = Terminal.__new__(Terminal)
        other.__dict__.update(self.__dict__)
        other.cells = [row[:] for row in self.cells]
        other.charsets = self.charsets[:]
        if self.main_screen is not None:
            other.main_screen = [row[:] for row in self.main_screen]
        return other

    def text(self):
        """The rows, each without its trailing blanks."""
        return "\n".join("".join(cell[0] for cell in row).rstrip() for row in self.cells)

    def full_text(self):
        """The rows with every blank, for texts that end in one."""
        return "\n".join("".join(cell[0] for cell in row) for row in self.cells)

    @property
    def cursor(self):
        return (self.row, self.col)

    # ------------------------------------------------------------ bytes in
    def feed(self, data):
        data = self._pending + data
        i = 0
        while i < len(data):
            length = sequence_length(data, i)
            if length == 0:
                break
            self.apply(data[i:i + length])
            i += length
        self._pending = data[i:]

    def apply(self, piece):
        """One character or control sequence, as sequence_length cuts them."""
        b = piece[0]
        if b == 0x1B:
            self._escape(piece)
        elif b < 0x20 or b == 0x7F:
            self._control(b)
        else:
            self._print(piece.decode("utf-8", "replace"))

    # ------------------------------------------------------------ helpers
    def _blank_row(self):
        return [BLANK] * self.columns

    def _move(self, row, col):
        self.row = max(0, min(self.rows - 1, row))
        self.col = max(0, min(self.columns - 1, col))
        self.pending_wrap = False

    def _scroll_up(self, top, bottom, n=1):
        for _ in range(n):
            del self.cells[top]
            self.cells.insert(bottom, self._blank_row())

    def _scroll_down(self, top, bottom, n=1):
        for _ in range(n):
            del self.cells[bottom]
            self.cells.insert(top, self._blank_row())

    def _line_feed(self):
        if self.row == self.bottom:
            self._scroll_up(self.top, self.bottom)
        elif self.row < self.rows - 1:
            self.row += 1

    def _erase(self, row, first, last):
        line = self.cells[row]
        for c in range(max(0, first), min(self.columns, last)):
            line[c] = BLANK

    def _print(self, ch):
        charset = self.charsets[self.shift]
        if charset == "0" and ch in _DEC_GRAPHICS:
            ch = _DEC_GRAPHICS[ch]
        if self.pending_wrap:
            self.col = 0
            self._line_feed()
            self.pending_wrap = False
        line = self.cells[self.row]
        if self.insert_mode:
            line.insert(self.col, BLANK)
            del line[self.columns]
        fg, bg, attrs = self.pen
        line[self.col] = (ch, fg, bg, attrs)
        if self.col == self.columns - 1:
            self.pending_wrap = True
        else:
            self.col += 1

    def _control(self, b):
        if b == 0x0D:
            self.col = 0
            self.pending_wrap = False
        elif b in (0x0A, 0x0B, 0x0C):
            self.pending_wrap = False
            self._line_feed()
        elif b == 0x08:
            if self.pending_wrap:
                self.pending_wrap = False
            self.col = max(0, self.col - 1)
        elif b == 0x09:
            self._move(self.row, min(self.columns - 1, (self.col // 8 + 1) * 8))
        elif b == 0x0E:
            self.shift = 1
        elif b == 0x0F:
            self.shift = 0
        # bell and the rest change nothing on the screen

    def _escape(self, piece):
        kind = chr(piece[1]) if len(piece) > 1 else ""
        if kind == "[":
            self._csi(piece[2:-1].decode("latin-1"), chr(piece[-1]))
        elif kind == "]":
            pass  # titles, colours of the cursor: nothing on the screen
        elif kind in "()":
            self.charsets[0 if kind == "(" else 1] = chr(piece[2])
        elif kind == "7":
            self.saved = (self.row, self.col, self.pen)
        elif kind == "8":
            row, col, self.pen = self.saved
            self._move(row, col)
        elif kind == "M":
            self.pending_wrap = False
            if self.row == self.top:
                self._scroll_down(self.top, self.bottom)
            elif self.row > 0:
                self.row -= 1
        elif kind == "D":
            self.pending_wrap = False
            self._line_feed()
        elif kind == "E":
            self.col = 0
            self.pending_wrap = False
            self._line_feed()
        elif kind == "c":
            self.__init__(self.rows, self.columns)
        # ESC = and ESC > (keypad), ESC H (tab stop: not moved here) change no cell

    def _set_mode(self, params, on):
        for p in params.split(";"):
            if p in ("?1049", "?1047", "?47"):
                if on and self.main_screen is None:
                    if p == "?1049":
                        self.saved = (self.row, self.col, self.pen)
                    self.main_screen = self.cells
                    self.cells = [self._blank_row() for _ in range(self.rows)]
                elif not on and self.main_screen is not None:
                    self.cells = self.main_screen
                    self.main_screen = None
                    if p == "?1049":
                        row, col, self.pen = self.saved
                        self._move(row, col)
            elif p == "?25":
                self.cursor_visible = on
            elif p == "4":
                self.insert_mode = on

    def _sgr(self, params):
        fg, bg, attrs = self.pen
        values = [int(v) if v.isdigit() else 0 for v in params.replace(":", ";").split(";")] if params else [0]
        i = 0
        while i < len(values):
            v = values[i]
            if v == 0:
                fg, bg, attrs = DEFAULT_PEN
            elif v in _SGR_ON:
                attrs |= _SGR_ON[v]
            elif v in _SGR_OFF:
                attrs &= ~_SGR_OFF[v]
            elif 30 <= v <= 37:
                fg = v - 30
            elif 90 <= v <= 97:
                fg = v - 90 + 8
            elif v == 39:
                fg = None
            elif 40 <= v <= 47:
                bg = v - 40
            elif 100 <= v <= 107:
                bg = v - 100 + 8
            elif v == 49:
                bg = None
            elif v in (38, 48) and i + 1 < len(values):
                if values[i + 1] == 5 and i + 2 < len(values):
                    colour = values[i + 2]
                    i += 2
                elif values[i + 1] == 2 and i + 4 < len(values):
                    colour = ("rgb",) + tuple(values[i + 2:i + 5])
                    i += 4
                else:
                    colour = None
                if v == 38:
                    fg = colour
                else:
                    bg = colour
            i += 1
        self.pen = (fg, bg, attrs)

    def _csi(self, params, final):
        if params[:1] in ("?", ">", "=", "<") or (params and not params[-1].isdigit() and params[-1] not in ";:"):
            if final in "hl" and params[:1] == "?":
                self._set_mode(params, final == "h")
            return  # queries, cursor shapes and other private modes: no cell changes
        if final in "hl":
            self._set_mode(params, final == "h")
            return
        if final == "m":
            self._sgr(params)
            return
        numbers = [int(p) if p.isdigit() else 0 for p in params.split(";")] if params else []
        n = numbers[0] if numbers and numbers[0] > 0 else 1
        if final in "Hf":
            row = numbers[0] if len(numbers) > 0 and numbers[0] else 1
            col = numbers[1] if len(numbers) > 1 and numbers[1] else 1
            self._move(row - 1, col - 1)
        elif final == "A":
            self._move(max(self.top if self.row >= self.top else 0, self.row - n), self.col)
        elif final in "Be":
            self._move(min(self.bottom if self.row <= self.bottom else self.rows - 1, self.row + n), self.col)
        elif final in "Ca":
            self._move(self.row, self.col + n)
        elif final == "D":
            self._move(self.row, self.col - n)
        elif final == "E":
            self._move(self.row + n, 0)
        elif final == "F":
            self._move(self.row - n, 0)
        elif final in "G`":
            self._move(self.row, n - 1)
        elif final == "d":
            self._move(n - 1, self.col)
        elif final == "Z":
            self._move(self.row, max(0, ((self.col - 1) // 8 - (n - 1)) * 8))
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
            elif mode == 2:
                for r in range(self.rows):
                    self._erase(r, 0, self.columns)
        elif final == "K":
            mode = numbers[0] if numbers else 0
            first, last = {0: (self.col, self.columns), 1: (0, self.col + 1)}.get(mode, (0, self.columns))
            self._erase(self.row, first, last)
        elif final == "X":
            self._erase(self.row, self.col, self.col + n)
        elif final == "@":
            line = self.cells[self.row]
            self.cells[self.row] = (line[:self.col] + [BLANK] * n + line[self.col:])[:self.columns]
        elif final == "P":
            line = self.cells[self.row]
            self.cells[self.row] = (line[:self.col] + line[self.col + n:] + [BLANK] * n)[:self.columns]
        elif final in "LM":
            if self.top <= self.row <= self.bottom:
                if final == "L":
                    self._scroll_down(self.row, self.bottom, n)
                else:
                    self._scroll_up(self.row, self.bottom, n)
                self.col = 0
                self.pending_wrap = False
        elif final == "S":
            self._scroll_up(self.top, self.bottom, n)
        elif final == "T":
            self._scroll_down(self.top, self.bottom, n)
        elif final == "r":
            top = (numbers[0] if numbers and numbers[0] else 1) - 1
            bottom = (numbers[1] if len(numbers) > 1 and numbers[1] else self.rows) - 1
            if 0 <= top < bottom < self.rows:
                self.top, self.bottom = top, bottom
            self._move(0, 0)
        elif final == "b" and self.col > 0:
            ch = self.cells[self.row][self.col - 1][0]
            for _ in range(n):
                self._print(ch)


def sequence_length(data, i):
    """Length of the character or control sequence at data[i], or 0 when it
    is not complete yet."""
    b = data[i]
    if b != 0x1B:
        if b < 0x80:
            return 1
        need = 4 if b >= 0xF0 else 3 if b >= 0xE0 else 2 if b >= 0xC0 else 1
        return need if i + need <= len(data) else 0
    if i + 1 >= len(data):
        return 0
    kind = data[i + 1]
    if kind == ord("["):
        j = i + 2
        while j < len(data) and not 0x40 <= data[j] <= 0x7E:
            j += 1
        return j - i + 1 if j < len(data) else 0
    if kind in (ord("]"), ord("P"), ord("_"), ord("^")):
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


def pieces(data):
    """The characters and control sequences of a byte string, in order."""
    out = []
    i = 0
    while i < len(data):
        length = sequence_length(data, i) or len(data) - i
        out.append(data[i:i + length])
        i += length
    return out
