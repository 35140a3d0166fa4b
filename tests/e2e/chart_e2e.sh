#!/usr/bin/env bash
# Two BBSs set up through the menu, a few days logged on the second, the
# chart opened again with the same cells, and the first BBS deleted so that
# the second moves up; the files on disk after each step.
source "$(dirname "$0")/lib.sh"
binary=$1

# An 80-blank row with TEXT written from column COL, trailing blanks cut,
# as capture-pane gives a row.
row_with() {
  local row
  row=$(printf '%80s' '')
  while [ $# -gt 0 ]; do
    row="${row:0:$(($1 - 1))}$2${row:$(($1 - 1 + ${#2}))}"
    shift 2
  done
  printf '%s' "$row" | sed 's/ *$//'
}
trimmed_row() { e2e_row "$1" | sed 's/ *$//'; }
chart_rows() { e2e_screen | sed -n '1,20p' | sed 's/ *$//'; }

log_day() {
  e2e_wait_for "Enter day of the month"
  e2e_type "$1"; e2e_keys Enter
  e2e_wait_for "Enter log-on time (mm,ss)"
  e2e_type "$2"; e2e_keys Enter
  e2e_wait_gone "Enter log-on time (mm,ss)"
}

e2e_start "$binary" 80 25 tmux-256color
e2e_set_up_bbs ALPHA
e2e_set_up_bbs BRAVO
e2e_wait_for "Select option (1-7)"

e2e_keys 3
e2e_wait_for "Select desired Board. (1- 2 Abort = 'X')"
e2e_keys 2
e2e_wait_for "When done, type 'end'."
e2e_expect_eq "$(trimmed_row 1)" "$(row_with 36 BRAVO 65 'January, 1994')" "heading"
log_day 1 25,40
log_day 2 10,35
log_day 16 7,5
e2e_wait_for "Enter day of the month"
row5="$(row_with 2 ' 1' 6 '  6: 26 ' 15 '   6: 26 ' 25 '25: 40 ' 33 ' 25: 40 ' \
  42 16 46 '  6: 26 ' 55 ' 102: 56 ' 65 ' 7: 5 ' 73 ' 43: 20 ')"
e2e_expect_eq "$(trimmed_row 5)" "$row5" "row 5 after logging"
e2e_expect_eq "$(trimmed_row 6 | cut -c1-40 | sed 's/ *$//')" "$(row_with 2 ' 2' 6 '  6: 26 ' 15 '  12: 52 ' 25 '10: 35 ' 33 ' 36: 15 ')" \
  "row 6 after logging"
logged=$(chart_rows)
e2e_type end; e2e_keys Enter
e2e_wait_for "Select option (1-7)"
lines=$(wc -l <"$E2E_DATA/BRAVO")
e2e_expect_eq "$lines" 94 "lines of BRAVO's record file"
e2e_expect_eq "$(head -c 14 "$E2E_DATA/BRAVO")" " 43           " "BRAVO's total minutes"

e2e_keys 3
e2e_wait_for "Select desired Board."
e2e_keys 2
e2e_wait_for "When done, type 'end'."
e2e_expect_eq "$(chart_rows)" "$logged" "the chart opened again"
e2e_type end; e2e_keys Enter

e2e_wait_for "Select option (1-7)"
alpha=$(cat "$E2E_DATA/ALPHA")
e2e_keys 2
e2e_wait_for "Select desired Board."
e2e_keys 1
e2e_wait_for "BBS name, ALPHA is deleted. To continue, press any key."
e2e_keys Space
e2e_wait_gone "is deleted."
e2e_wait_for "Select option (1-7)"
e2e_expect_eq "$(head -n 2 "$E2E_DATA/DATA" | tr -d '\r' | tr '\n' ,)" "BRAVO,0," "roster after the delete"
e2e_expect_eq "$(cat "$E2E_DATA/ALPHA")" "$alpha" "the deleted BBS's file"

e2e_keys 3
e2e_wait_for "Select desired Board. (1- 1 Abort = 'X')"
e2e_expect_eq "$(trimmed_row 10)" "$(row_with 24 '1)BRAVO')" "slot 1 after the delete"
e2e_expect_eq "$(trimmed_row 11)" "$(row_with 24 '2)0')" "slot 2 after the delete"
e2e_keys 1
e2e_wait_for "When done, type 'end'."
e2e_expect_eq "$(chart_rows)" "$logged" "the moved BBS's chart"
e2e_type end; e2e_keys Enter
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_terminal_restored
e2e_pass
