# Helpers for end-to-end runs of the real binary in a real terminal: a
# detached tmux session of a given size and TERM, on its own socket, with an
# interactive shell in a fresh data folder. The program is started from the
# shell as a user would, so what it leaves behind (the last screen, the
# prompt below it, the terminal's settings) can be checked too.
#
#   source lib.sh; e2e_start "$binary" 80 25 tmux-256color
#   e2e_wait_for "Select option (1-7)"; e2e_keys 7; e2e_wait_exit
#
# Every wait is bounded (E2E_TIMEOUT seconds, 10 by default); a failed
# check prints the screen and ends the script with status 1.

# A test that cannot run here says why and ends with the status CTest
# counts as skipped (SKIP_RETURN_CODE in tests/CMakeLists.txt).
readonly E2E_SKIP_STATUS=77
skip() {
  echo "SKIPPED: $*"
  exit "$E2E_SKIP_STATUS"
}

set -u

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_SOCKET="velmora-e2e-$$-$RANDOM"
E2E_DIR=""
E2E_DATA=""

e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server 2>/dev/null
  if [ -n "$E2E_DIR" ]; then
    # The shell may still be writing its last files as the server goes.
    local tries=20
    until rm -rf "$E2E_DIR" 2>/dev/null || [ "$tries" -eq 0 ]; do
      tries=$((tries - 1))
      sleep 0.05
    done
    E2E_DIR=""
  fi
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_DIR" ]; then
    echo "--- screen ---" >&2
    e2e_tmux capture-pane -p -t e2e 2>/dev/null | cat -A >&2
  fi
  exit 1
}

# Skips the whole script where tmux is missing.
e2e_require_tmux() {
  if ! command -v tmux >/dev/null; then
    skip "tmux is not installed (scripts/install-deps installs it)"
  fi
}

# e2e_start BINARY COLUMNS ROWS TERM [ARG...]: a shell in a terminal of that
# size, in an empty data folder, and the program started from it with the
# ARGs. E2E_ENV holds further NAME=value words for the shell's environment
# (COLORTERM=truecolor). The program's PATH is $E2E_DIR/bin alone, so that a
# test never reaches a real print spooler; e2e_fake_spooler stands one there.
e2e_start() {
  e2e_prepare
  e2e_launch "$@"
}

# The folders alone, for a test that puts files in $E2E_DATA before
# e2e_launch (with e2e_start's arguments).
e2e_prepare() {
  e2e_require_tmux
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/velmora-e2e.XXXXXX")
  E2E_DATA="$E2E_DIR/data"
  mkdir "$E2E_DATA" "$E2E_DIR/bin"
}

e2e_launch() {
  local binary=$1 columns=$2 rows=$3 term=$4
  local path="$E2E_DIR/bin" args=""
  shift 4
  [ $# -eq 0 ] || args=$(printf ' %q' "$@")
  # The program runs in a subshell that becomes it (exec), so its pid is
  # known; the shell around it notes how it ended and the terminal's modes.
  cat >"$E2E_DIR/run.sh" <<SCRIPT
cd '$E2E_DATA'
stty -g >'$E2E_DIR/stty.before'
( echo \$BASHPID >'$E2E_DIR/pid'; PATH='$path' exec '$binary'$args )
echo \$? >'$E2E_DIR/status.tmp'
stty -g >'$E2E_DIR/stty.after'
mv '$E2E_DIR/status.tmp' '$E2E_DIR/status'
SCRIPT
  e2e_tmux new-session -d -s e2e -x "$columns" -y "$rows" \
    "env -i HOME='$E2E_DIR' PATH=/usr/bin:/bin TERM='$term' LANG=C.UTF-8 ${E2E_ENV:-} PS1='e2e$ ' bash --norc --noprofile -i"
  e2e_tmux set-option -t e2e status off >/dev/null
  e2e_wait_for 'e2e$'
  e2e_tmux send-keys -t e2e -l ". '$E2E_DIR/run.sh'"
  e2e_tmux send-keys -t e2e Enter
  e2e_wait_file "$E2E_DIR/pid"
}

# An `lp` that keeps each job it is given as $E2E_DIR/jobs/N, whole once
# it appears, and says things on its output that must not reach the screen.
e2e_fake_spooler() {
  mkdir -p "$E2E_DIR/jobs"
  cat >"$E2E_DIR/bin/lp" <<SCRIPT
#!/bin/sh
PATH=/usr/bin:/bin
n=\$(ls '$E2E_DIR/jobs' | wc -l)
cat >'$E2E_DIR/jobs/.incoming'
echo "request id is fake-\$n (1 file(s))"
echo "lp: a spooler complaint" >&2
mv '$E2E_DIR/jobs/.incoming' "$E2E_DIR/jobs/\$((n + 1))"
SCRIPT
  chmod +x "$E2E_DIR/bin/lp"
}

# e2e_roster NAME... MONTH YEAR: the bytes of a DATA file of those boards
# (up to six) in that month.
e2e_roster() {
  local names=("${@:1:$#-2}") month=${*: -2:1} year=${*: -1}
  local slots=("${names[@]}")
  while [ "${#slots[@]}" -lt 6 ]; do slots+=(0); done
  printf '%s\r\n' "${slots[@]}" " ${#names[@]} " "$month" "$year"
}

# e2e_record DAILY_MIN DAILY_SEC MONTHLY [DAYS]: the bytes of a record file
# with nothing logged, its daily budget DAILY_MIN:DAILY_SEC and MONTHLY
# minutes a month, for a month of DAYS days (31 unless given).
e2e_record() {
  local days=${4:-31} i
  printf '%-14s%-14s%-14s%-14s%s\r\n' ' 0 ' ' 0 ' " $1 " " $2 " " $3 "
  for ((i = 0; i < 2 * days; i++)); do printf ' 0 \r\n'; done
  for ((i = 0; i < days; i++)); do printf '%-14s 0 \r\n' ' 0 '; done
}

# e2e_one_board NAME: a data folder of one board, NAME, in January 1994,
# its record empty.
e2e_one_board() {
  e2e_roster "$1" January 1994 >"$E2E_DATA/DATA"
  e2e_record 0 0 0 >"$E2E_DATA/$1"
}

# The program started again from the shell in the same terminal and
# folder, past its title screen (a key the menu ignores cuts it short).
e2e_restart() {
  rm -f "$E2E_DIR/pid" "$E2E_DIR/status" "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
  e2e_wait_for 'e2e$'
  e2e_keys -l ". '$E2E_DIR/run.sh'"
  e2e_keys Enter
  e2e_wait_file "$E2E_DIR/pid"
  e2e_wait_for "Budget Your BBS"
  e2e_keys x
}

e2e_keys() { e2e_tmux send-keys -t e2e "$@"; }
# Text typed as it stands (UTF-8 included), no key names.
e2e_type() { e2e_tmux send-keys -t e2e -l "$1"; }

# The screen, or that of tmux's TARGET (a window: e2e:NAME).
e2e_screen() { e2e_tmux capture-pane -p -t "${1:-e2e}"; }
# The screen with the colours as the terminal received them (SGR escapes).
e2e_screen_colours() { e2e_tmux capture-pane -p -e -t e2e; }
# Row N of the screen, from 1.
e2e_row() { e2e_screen | sed -n "${1}p"; }
# Row N with the colours of each run of cells written before it, as
# "{fg/bg}" in the terminal's colour numbers ("d" for the terminal's
# default, "#rrggbb" for a direct colour, "+b" for bold, "+r" for reverse
# video): "{2/3}----" is green on yellow, the PC's brown on 8 colours.
# capture-pane -e writes an SGR only where the colours change, so the state
# is followed from the top of the screen.
e2e_row_colours() { e2e_screen_colours | e2e_colour_runs | sed -n "${1}p"; }
# Row N as it looks: as e2e_row_colours, but a blank shows only its
# background (and reverse video), so its foreground and boldness, which
# depend on how it was drawn, are left out: a blank joins the run before it
# where it has that run's background, and "{-/3}" starts a run of blanks on
# yellow.
e2e_row_looks() { e2e_screen_colours | e2e_colour_runs 1 | sed -n "${1}p"; }

e2e_colour_runs() {
  LC_ALL=C awk -v looks="${1:-0}" '
  BEGIN { fg = "d"; bg = "d"; bold = 0; rev = 0 }
  {
    line = $0; out = ""; shown = ""; shown_bg = "none"; shown_rev = -1
    while (length(line) > 0) {
      if (match(line, /^\033\[[0-9;]*m/)) {
        n = split(substr(line, 3, RLENGTH - 3), p, ";")
        line = substr(line, RLENGTH + 1)
        if (n == 0) { n = 1; p[1] = 0 }
        for (i = 1; i <= n; i++) {
          v = p[i] + 0
          if (v == 0) { fg = "d"; bg = "d"; bold = 0; rev = 0 }
          else if (v == 1) bold = 1
          else if (v == 22) bold = 0
          else if (v == 7) rev = 1
          else if (v == 27) rev = 0
          else if (v >= 30 && v <= 37) fg = v - 30
          else if (v == 39) fg = "d"
          else if (v >= 40 && v <= 47) bg = v - 40
          else if (v == 49) bg = "d"
          else if (v >= 90 && v <= 97) fg = v - 90 + 8
          else if (v >= 100 && v <= 107) bg = v - 100 + 8
          else if ((v == 38 || v == 48) && p[i + 1] == 5) {
            if (v == 38) fg = p[i + 2]; else bg = p[i + 2]
            i += 2
          }
          else if ((v == 38 || v == 48) && p[i + 1] == 2) {
            rgb = sprintf("#%02x%02x%02x", p[i + 2], p[i + 3], p[i + 4])
            if (v == 38) fg = rgb; else bg = rgb
            i += 4
          }
        }
        continue
      }
      blank = looks && substr(line, 1, 1) == " "
      if (blank && bg == shown_bg && rev == shown_rev) {
        state = shown
      } else {
        state = "{" (blank ? "-" : fg) "/" bg (bold && !blank ? "+b" : "") (rev ? "+r" : "") "}"
      }
      if (state != shown) { out = out state; shown = state; shown_bg = bg; shown_rev = rev }
      out = out substr(line, 1, 1)
      line = substr(line, 2)
    }
    print out
  }'
}

e2e_pid() { cat "$E2E_DIR/pid"; }

e2e_resize() { e2e_tmux resize-window -t e2e -x "$1" -y "$2"; }

# e2e_wait_until WHAT CMD...: runs CMD until it succeeds, every 0.05s for
# E2E_TIMEOUT seconds at most; then fails with "WHAT within ...s".
e2e_wait_until() {
  local what=$1 tries=$((E2E_TIMEOUT * 20))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || e2e_fail "$what within ${E2E_TIMEOUT}s"
    sleep 0.05
  done
}

# Whether the screen (of TARGET) holds TEXT: e2e_screen_has TEXT [TARGET].
e2e_screen_has() { e2e_screen "${2:-e2e}" 2>/dev/null | grep -qF -- "$1"; }
e2e_screen_lacks() { ! e2e_screen_has "$@"; }
# Whether the process PID has ended.
e2e_gone() { ! kill -0 "$1" 2>/dev/null; }

# Waits until the screen holds TEXT (a fixed string).
e2e_wait_for() { e2e_wait_until "'$1' did not appear" e2e_screen_has "$1"; }

# Waits until the screen no longer holds TEXT.
e2e_wait_gone() { e2e_wait_until "'$1' did not go" e2e_screen_lacks "$1"; }

e2e_wait_file() { e2e_wait_until "$1 did not appear" test -e "$1"; }

# The size of FILE in bytes, 0 when it is missing.
e2e_size() { stat -c %s "$1" 2>/dev/null || echo 0; }
e2e_larger_than() { [ "$(e2e_size "$1")" -gt "$2" ]; }

# Ctrl-P, the screen print, and a wait until it has reached PRINTER.TXT;
# WHAT names the screen for a failure.
e2e_print_screen() {
  local file="$E2E_DATA/PRINTER.TXT" before
  before=$(e2e_size "$file")
  e2e_keys C-p
  e2e_wait_until "the screen print of $1 did not reach PRINTER.TXT" e2e_larger_than "$file" "$before"
}

# Dismisses the error report with a key, once it shows, and waits for the
# program to end. The report throws away the keys of its first half second
# (a key on its way must not dismiss it unseen), so a key is pressed again
# each second until the program has gone: never sooner, lest a key meant
# for the report reach the shell after it.
e2e_dismiss_report() {
  e2e_wait_for "Hit any key to return to system"
  local pid tries=0
  pid=$(e2e_pid)
  until e2e_gone "$pid"; do
    [ $((tries % 20)) -ne 0 ] || e2e_keys x
    tries=$((tries + 1))
    [ "$tries" -lt $((E2E_TIMEOUT * 20)) ] || e2e_fail "the report's key did not end the program within ${E2E_TIMEOUT}s"
    sleep 0.05
  done
}

# Waits for the program to end; prints its exit status.
e2e_wait_exit() {
  e2e_wait_file "$E2E_DIR/status"
  cat "$E2E_DIR/status"
}

e2e_expect_eq() {
  [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"
}

# The terminal's settings after the run are those from before it.
e2e_expect_terminal_restored() {
  e2e_wait_file "$E2E_DIR/stty.after"
  e2e_expect_eq "$(cat "$E2E_DIR/stty.after")" "$(cat "$E2E_DIR/stty.before")" "stty settings after the run"
}

# Option 1 from the main menu, the instructions passed and January 1994
# entered, up to the name prompt.
e2e_set_up_to_name() {
  e2e_wait_for "Select option (1-7)"
  e2e_keys 1
  e2e_wait_for "To continue, press any key."
  e2e_keys Space
  e2e_wait_for "Example: January,1993"
  e2e_type "J,1994"; e2e_keys Enter
  e2e_wait_for "Enter name of BBS."
}

# Option 1 from the main menu up to the Redo/Cancel/Continue choice: the
# name NAME and the four amounts (10, 0, 3 and 0 unless given).
e2e_set_up_to_choice() {
  local name=$1; shift
  local amounts=("$@")
  [ $# -gt 0 ] || amounts=(10 0 3 0)
  local prompts=("maximum payment" "Monthly BBS fee" "hourly rate" "free hours")
  e2e_set_up_to_name
  e2e_type "$name"; e2e_keys Enter
  local i
  for i in 0 1 2 3; do
    e2e_wait_for "${prompts[$i]}"
    e2e_type "${amounts[$i]}"; e2e_keys Enter
  done
  e2e_wait_for "(R,N, or C)"
}

# Option 1 from the main menu to the menu again, the BBS set up and kept.
e2e_set_up_bbs() {
  e2e_set_up_to_choice "$@"
  e2e_keys C
}

# Fails unless the cells in file SHOWN are those in file EXPECTED; WHAT
# names the screen and what it is compared with.
e2e_expect_same_cells() {
  local shown=$1 expected=$2 what=$3
  if ! diff "$expected" "$shown" >"$E2E_DIR/cells.diff"; then
    head -20 "$E2E_DIR/cells.diff" >&2
    e2e_fail "$what: the cells differ"
  fi
}

# Waits until the screen's cells are those in file EXPECTED, as the
# program draws it again after a change; fails as e2e_expect_same_cells,
# with the cells last seen.
e2e_wait_same_cells() {
  local expected=$1 what=$2
  (e2e_wait_until "" e2e_cells_are "$expected") >/dev/null 2>&1 ||
    e2e_expect_same_cells "$E2E_DIR/cells.now" "$expected" "$what"
}
e2e_cells_are() { e2e_cells >"$E2E_DIR/cells.now" && cmp -s "$E2E_DIR/cells.now" "$1"; }

e2e_pass() { echo "PASS: $(basename "$0")"; }

# The screen as cells, one row a line and one token a cell: the character
# and its colours as the terminal holds them ("fg/bg" in the terminal's
# colour numbers, "d" for its default, "#rrggbb" for a direct colour, "+b"
# bold, "+r" reverse video). A blank shows only its background, so its
# foreground and boldness are left out: two screens that look alike give
# the same text, however each was drawn.
e2e_cells() {
  local columns
  columns=$(e2e_tmux display-message -p -t e2e '#{pane_width}')
  # -N keeps the blanks at a row's end that were written; the cells past
  # them were never written and hold the terminal's default blank.
  e2e_tmux capture-pane -p -e -N -t e2e | python3 -c '
import re, sys
columns = int(sys.argv[1])
state = {"fg": "d", "bg": "d", "b": False, "r": False}
def sgr(params):
    p = [int(x) if x else 0 for x in re.split("[;:]", params)] if params else [0]
    i = 0
    while i < len(p):
        v = p[i]
        if v == 0: state.update(fg="d", bg="d", b=False, r=False)
        elif v == 1: state["b"] = True
        elif v == 22: state["b"] = False
        elif v == 7: state["r"] = True
        elif v == 27: state["r"] = False
        elif 30 <= v <= 37: state["fg"] = str(v - 30)
        elif v == 39: state["fg"] = "d"
        elif 40 <= v <= 47: state["bg"] = str(v - 40)
        elif v == 49: state["bg"] = "d"
        elif 90 <= v <= 97: state["fg"] = str(v - 82)
        elif 100 <= v <= 107: state["bg"] = str(v - 92)
        elif v in (38, 48) and i + 1 < len(p):
            key = "fg" if v == 38 else "bg"
            if p[i + 1] == 5 and i + 2 < len(p):
                state[key] = str(p[i + 2]); i += 2
            elif p[i + 1] == 2 and i + 4 < len(p):
                state[key] = "#%02x%02x%02x" % tuple(p[i + 2:i + 5]); i += 4
        i += 1
def token(ch):
    if ch == " ":
        return " /" + state["bg"] + ("+r" if state["r"] else "")
    return ch + "/" + state["fg"] + "/" + state["bg"] + ("+b" if state["b"] else "") + ("+r" if state["r"] else "")
for line in sys.stdin.read().split("\n")[:-1]:
    cells = []
    for piece in re.split("(\x1b\\[[0-9;:]*m)", line):
        if piece.startswith("\x1b["):
            sgr(piece[2:-1])
        else:
            cells.extend(token(ch) for ch in piece)
    saved = dict(state)
    state.update(fg="d", bg="d", b=False, r=False)
    cells.extend(token(" ") for _ in range(columns - len(cells)))
    state.update(saved)
    print(" ".join(cells))
' "$columns"
}

# The terminal's own modes after the run, as tmux holds them: the main
# screen, the cursor shown, the cursor keys in their normal mode. (The
# stty settings cannot tell a run that ended by a signal: the shell puts
# them back itself.)
e2e_expect_modes_restored() {
  e2e_expect_eq "$(e2e_tmux display-message -p -t e2e '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}')" \
    "0 1 0" "alternate screen, cursor shown, application cursor keys after the run"
}
