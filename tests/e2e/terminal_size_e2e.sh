#!/usr/bin/env bash
# A terminal too small for the screen shows what it needs and what it has;
# grown to 80x24 (the usual window, one row short of the PC's 25, a row the
# program never writes) it shows the program, which has gone on meanwhile.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_start "$binary" 60 20 screen
e2e_wait_for "VELMORA needs a terminal of at least 80 columns and 24 rows."
e2e_wait_for "This one has 60 columns and 20 rows."

e2e_resize 79 30
e2e_wait_for "This one has 79 columns and 30 rows."

e2e_resize 80 24
e2e_wait_for "Select option (1-7)"
e2e_expect_eq "$(e2e_row 8)" "                                  Main Menu" "menu row 8 on 80x24"
e2e_expect_eq "$(e2e_screen | wc -l)" 24 "rows shown"

# Keys typed while the terminal is too small wait until it is large enough.
e2e_resize 70 24
e2e_wait_for "This one has 70 columns and 24 rows."
e2e_keys 7
sleep 0.3
[ -e "$E2E_DIR/status" ] && e2e_fail "a key was taken while the screen could not be seen"
e2e_resize 100 26
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_terminal_restored
e2e_pass
