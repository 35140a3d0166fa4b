#!/usr/bin/env bash
# On a terminal of 8 colours the bright foregrounds are bold; the PC's
# yellow is bold brown.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_start "$binary" 80 24 screen
e2e_wait_for "Budget Your BBS"
e2e_expect_eq "$(e2e_row_looks 4)" "{2/3}$(printf -- '-%.0s' {1..80})" "row 4 colours"
e2e_expect_eq "$(e2e_row_looks 9)" "{-/3}$(printf ' %.0s' {1..30}){-/1} {3/1+b}Budget Your BBS " "row 9 colours"
e2e_wait_for "Select option (1-7)"
e2e_expect_eq "$(e2e_row_looks 8)" "{-/d}                                  {d/d}Main Menu" "menu colours"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_terminal_restored
e2e_pass
