#!/usr/bin/env bash
# The title screen in its colours as a 256-colour terminal receives them,
# the menu in the terminal's own colours, and option 7 leaving the last screen in the terminal with the shell
# prompt below it and the terminal's settings as they were.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_start "$binary" 80 25 tmux-256color
e2e_wait_for "Budget Your BBS"

e2e_expect_eq "$(e2e_row 4)" "$(printf -- '-%.0s' {1..80})" "row 4"
e2e_expect_eq "$(e2e_row 5)" "$(printf -- '%%%.0s' {1..80})" "row 5"
e2e_expect_eq "$(e2e_row 9)" "                               Budget Your BBS" "row 9"
e2e_expect_eq "$(e2e_row 10)" "                                On-Line Time" "row 10"
e2e_expect_eq "$(e2e_row 13)" "                                 (VERSION 1)" "row 13"
# Green on brown (256-colour entries 34 on 130: #00AF00 on #AF5F00), green
# on red (34 on 124), yellow on red (227 on 124): the entries nearest the
# PC's own shades, which no theme changes.
e2e_expect_eq "$(e2e_row_looks 4)" "{34/130}$(printf -- '-%.0s' {1..80})" "row 4 colours"
e2e_expect_eq "$(e2e_row_looks 5)" "{34/124}$(printf -- '%%%.0s' {1..80})" "row 5 colours"
e2e_expect_eq "$(e2e_row_looks 9)" "{-/130}$(printf ' %.0s' {1..30}){-/124} {227/124}Budget Your BBS " "row 9 colours"
e2e_expect_eq "$(e2e_row_looks 10)" "{-/130}$(printf ' %.0s' {1..30}){-/124}  {227/124}On-Line Time   " "row 10 colours"

e2e_wait_for "Select option (1-7)"
e2e_expect_eq "$(e2e_row 8)" "                                  Main Menu" "menu row 8"
e2e_expect_eq "$(e2e_row 10)" "                       1) Set-up BBS/Instructions" "menu row 10"
e2e_expect_eq "$(e2e_row 16)" "                       7) End Session" "menu row 16"
e2e_expect_eq "$(e2e_row 18)" "                       Select option (1-7)" "menu row 18"
# Light grey on black is the terminal's own colours, in the user's theme.
e2e_expect_eq "$(e2e_row_looks 8)" "{-/d}                                  {d/d}Main Menu" "menu colours"

# The first run found no roster file and wrote an empty one: six empty
# slots, the count 0, a month and this year, each line ended with CR LF.
e2e_wait_file "$E2E_DATA/DATA"
roster=$(cat -A "$E2E_DATA/DATA" | tr '\n' '|')
months="January|February|March|April|May|June|July|August|September|October|November|December"
[[ $roster =~ ^(0\^M\$\|){6}\ 0\ \^M\$\|($months)\^M\$\|$(date +%Y)\^M\$\|$ ]] ||
  e2e_fail "the first roster file holds $roster"

e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_terminal_restored
# The last screen is written out below the command that started the program
# (row 1 here), the prompt on the row after its last used one.
e2e_wait_for 'Select option (1-7)'
e2e_expect_eq "$(e2e_row 9)" "                                  Main Menu" "menu row 8 after the end"
e2e_expect_eq "$(e2e_row 19)" "                       Select option (1-7)" "menu row 18 after the end"
e2e_expect_eq "$(e2e_row 20)" 'e2e$' "the prompt below the menu"
# As plain text, in the terminal's own colours.
e2e_expect_eq "$(e2e_row_colours 9)" "{d/d}                                  Main Menu" "menu colours after the end"
e2e_pass
