#!/usr/bin/env bash
# The same screens on three kinds of terminal: 16 colours and more
# (tmux-256color), 8 colours (xterm: the bright colours as bold) and none
# at all (vt100: light backgrounds reversed, bright colours bold). On each,
# the title screen's bands and box and the set-up dialog's key letters must
# stand out from what is around them, and the terminal is given back as it
# was found.
source "$(dirname "$0")/lib.sh"
binary=$1

dashes=$(printf -- '-%.0s' {1..80})
percents=$(printf -- '%%%.0s' {1..80})
blanks() { printf ' %.0s' $(seq "$1"); }

# TERM, then the colour runs expected of: a dash band (row 4), a red band
# (row 5), the title in its box (a part of row 9: where the terminal erases
# with the background colour, tmux keeps the erased blanks without their
# foreground), the choice prompt from its first key letter (row 15).
check_terminal() {
  local term=$1 dash_band=$2 red_band=$3 title=$4 choice=$5
  e2e_start "$binary" 80 25 "$term"
  e2e_wait_for "Budget Your BBS"
  e2e_expect_eq "$(e2e_row_colours 4)" "$dash_band" "$term: row 4"
  e2e_expect_eq "$(e2e_row_colours 5)" "$red_band" "$term: row 5"
  grep -qF -- "$title" <<<"$(e2e_row_colours 9)" ||
    e2e_fail "$term: row 9 holds $(e2e_row_colours 9), not $title"

  e2e_wait_for "Select option (1-7)"
  e2e_keys 1
  e2e_wait_for "Welcome to VELMORA."
  e2e_keys Space
  e2e_wait_for "Current Month,Year"
  e2e_type "j,1994"; e2e_keys Enter
  e2e_wait_for "Enter name of BBS."
  for line in ALPHA 10 0 3 0; do e2e_type "$line"; e2e_keys Enter; done
  e2e_wait_for "ontinue? (R,N, or C)"
  e2e_expect_eq "$(e2e_row 13)" "       Your daily budget-time is  6 : 26" "$term: daily budget"
  e2e_expect_eq "$(e2e_row 15)" "       Redo, CaNcel, Continue? (R,N, or C)" "$term: choice prompt"
  grep -qF -- "$choice" <<<"$(e2e_row_colours 15)" ||
    e2e_fail "$term: row 15 holds $(e2e_row_colours 15), not $choice"
  e2e_keys n
  e2e_wait_for "Select option (1-7)"
  e2e_keys 7
  e2e_expect_eq "$(e2e_wait_exit)" 0 "$term: exit status"
  e2e_expect_terminal_restored
  e2e_cleanup
}

check_terminal tmux-256color \
  "{2/3}$dashes" "{2/1}$percents" \
  "{2/1} {11/1}Budget Your BBS " \
  "{11/0}R{7/0}edo, Ca{11/0}N{7/0}cel, {11/0}C{7/0}ontinue? (R,N, or C)"

check_terminal xterm \
  "{2/3}$dashes" "{2/1}$percents" \
  "{2/1} {3/1+b}Budget Your BBS" \
  "{3/0+b}R{7/0}edo, Ca{3/0+b}N{7/0}cel, {3/0+b}C{7/0}ontinue? (R,N, or C)"

# No colours: the brown field is reversed, the red bands and box are not,
# so both show as dark shapes on a light screen; the yellow is bold.
check_terminal vt100 \
  "{d/d+r}$dashes" "{d/d}$percents" \
  "{d/d+r}$(blanks 30){d/d} {d/d+b}Budget Your BBS " \
  "{d/d}       {d/d+b}R{d/d}edo, Ca{d/d+b}N{d/d}cel, {d/d+b}C{d/d}ontinue? (R,N, or C)"
e2e_pass
