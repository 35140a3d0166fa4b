#!/usr/bin/env bash
# The same screens on the kinds of terminal there are: direct colour (the
# PC's own shades), 256 colours (the entries nearest them: brown #AF5F00,
# not the theme's yellow), 8 colours (xterm: the bright colours as bold)
# and none at all (vt100, or NO_COLOR: light backgrounds reversed, bright
# colours bold). On each, the title screen's bands and box and the set-up
# dialog's key letters must stand out from what is around them, the normal
# text and the PC's black background are the terminal's own colours, and
# the terminal is given back as it was found.
source "$(dirname "$0")/lib.sh"
binary=$1

dashes=$(printf -- '-%.0s' {1..80})
percents=$(printf -- '%%%.0s' {1..80})
blanks() { printf ' %.0s' $(seq "$1"); }

# TERM, then the runs of colours as they look ("{-/bg}" a run of blanks)
# expected of: a dash band (row 4), a red band (row 5), the title in its
# box (a part of row 9), the choice prompt (a part of row 15). E2E_ENV as
# the caller sets it.
check_terminal() {
  local term=$1 dash_band=$2 red_band=$3 title=$4 choice=$5
  e2e_start "$binary" 80 25 "$term"
  e2e_wait_for "Budget Your BBS"
  e2e_expect_eq "$(e2e_row_looks 4)" "$dash_band" "$term ${E2E_ENV:-}: row 4"
  e2e_expect_eq "$(e2e_row_looks 5)" "$red_band" "$term ${E2E_ENV:-}: row 5"
  grep -qF -- "$title" <<<"$(e2e_row_looks 9)" ||
    e2e_fail "$term ${E2E_ENV:-}: row 9 holds $(e2e_row_looks 9), not $title"

  e2e_wait_for "Select option (1-7)"
  e2e_expect_eq "$(e2e_row_looks 8)" "{-/d}$(blanks 34){d/d}Main Menu" "$term ${E2E_ENV:-}: the menu in the terminal's colours"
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
  grep -qF -- "$choice" <<<"$(e2e_row_looks 15)" ||
    e2e_fail "$term ${E2E_ENV:-}: row 15 holds $(e2e_row_looks 15), not $choice"
  e2e_keys n
  e2e_wait_for "Select option (1-7)"
  e2e_keys 7
  e2e_expect_eq "$(e2e_wait_exit)" 0 "$term: exit status"
  e2e_expect_terminal_restored
  e2e_cleanup
}

# tmux-direct, from the terminal database (ncurses-term).
E2E_ENV="COLORTERM=truecolor" check_terminal tmux-256color \
  "{#00aa00/#aa5500}$dashes" "{#00aa00/#aa0000}$percents" \
  "{-/#aa0000} {#ffff55/#aa0000}Budget Your BBS " \
  "{#ffff55/d}R{d/d}edo, Ca{#ffff55/d}N{d/d}cel, {#ffff55/d}C{d/d}ontinue? (R,N, or C)"

check_terminal tmux-256color \
  "{34/130}$dashes" "{34/124}$percents" \
  "{-/124} {227/124}Budget Your BBS " \
  "{227/d}R{d/d}edo, Ca{227/d}N{d/d}cel, {227/d}C{d/d}ontinue? (R,N, or C)"

check_terminal xterm \
  "{2/3}$dashes" "{2/1}$percents" \
  "{-/1} {3/1+b}Budget Your BBS" \
  "{3/d+b}R{d/d}edo, Ca{3/d+b}N{d/d}cel, {3/d+b}C{d/d}ontinue? (R,N, or C)"

# The terminal database has no description of GNU screen with direct
# colour: its 8 colours, as without COLORTERM.
E2E_ENV="COLORTERM=24bit" check_terminal screen \
  "{2/3}$dashes" "{2/1}$percents" \
  "{-/1} {3/1+b}Budget Your BBS " \
  "{3/d+b}R{d/d}edo, Ca{3/d+b}N{d/d}cel, {3/d+b}C{d/d}ontinue? (R,N, or C)"

# No colours: the brown field is reversed, the red bands and box are not,
# so both show as dark shapes on a light screen; the yellow is bold.
mono_title="{-/d+r}$(blanks 30){-/d} {d/d+b}Budget Your BBS "
mono_choice="{-/d}       {d/d+b}R{d/d}edo, Ca{d/d+b}N{d/d}cel, {d/d+b}C{d/d}ontinue? (R,N, or C)"
check_terminal vt100 "{d/d+r}$dashes" "{d/d}$percents" "$mono_title" "$mono_choice"
E2E_ENV="NO_COLOR=1 COLORTERM=truecolor" check_terminal tmux-256color \
  "{d/d+r}$dashes" "{d/d}$percents" "$mono_title" "$mono_choice"
e2e_pass
